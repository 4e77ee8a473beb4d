// The rule screens of the automatic turnouts and block: one description per group of pages
// (columns, setting line), drawn by one routine with each rule's live ground.
#include "block/block_screens.h"

#include <cstdio>
#include <span>
#include <string>

#include "core/surface.h"
#include "model/screen_frame.h"
#include "model/system.h"
#include "model/var_bus.h"

namespace {

// Palette indices handed to Surface::fill_rect and set_text_colour; kGrey colours the number of a
// rule that is not defined, kBlack that of a defined one.
constexpr int kWhite = 7, kBlack = 0, kGrey = 17;
constexpr int kGreenGround = 34, kYellowGround = 6, kOrangeGround = 10;
// The ground functions answer kNoGround for a row that keeps the white of the page, and
// draw_rule_row then fills nothing.
constexpr int kNoGround = -1;

constexpr int kRowsTop = 32;  // the rows fill the redraw rectangle, 32 to 544
constexpr int kRowHeight = 16;
// 32 rows of 16 pixels: page p shows rules 32p to 32p+31, so page 2 starts at rule 64.
constexpr int kRowsPerPage = 32;
constexpr int kHeadTop = 17;
constexpr int kLegendTop = 547;
// Spacing of the legend lines in rules_paint, one line per step from lines_top.
constexpr int kLineStep = 16;
// RowTexts holds one text per column; the block stop screen has six columns, the most of any
// group, so column indices run 0..5.
constexpr int kMaxColumns = 6;
// A block rule's conditions are cut here, and "..." tells that more follow.
constexpr size_t kConditionCut = 84;

// snprintf into 64 bytes cuts longer output; f must take exactly one int.
std::string format(const char* f, int value) {
  char text[64];
  std::snprintf(text, sizeof text, f, value);
  return text;
}

std::string format(const char* f, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, f, a, b);
  return text;
}

// True when var lies in the kTurnouts consecutive bus numbers from base, so base + 3 is turnout 3.
bool turnout_position(int32_t var, int32_t base) {
  return var >= base && var < base + kTurnouts;
}

// "det_14=1 ", and a turnout position as "a3=0 " (pos0_aig_3) or "a3=1 " (pos1_aig_3) followed
// by `turnout_gap`.
std::string condition(System& sys, int32_t var, int32_t val, const char* turnout_gap) {
  if (turnout_position(var, kPos0Aig0)) return format("a%d=0 ", var - kPos0Aig0) + turnout_gap;
  if (turnout_position(var, kPos1Aig0)) return format("a%d=1 ", var - kPos1Aig0) + turnout_gap;
  // Any other variable shows by its bus label, and any nonzero val shows as "=1".
  return var_label(sys, var) + (val == 0 ? "=0 " : "=1 ");
}

template <int N>
std::string conditions(System& sys, const VarList<N>& list, const char* turnout_gap) {
  std::string text;
  // The list ends at the first negative var or at its capacity, whichever comes first.
  for (size_t k = 0; k < list.var.size() && list.var[k] >= 0; ++k)
    text += condition(sys, list.var[k], list.val[k], turnout_gap);
  return text;
}

// Each canton of a list as "c%d" followed by two blanks.
template <size_t N>
std::string cantons(const std::array<int32_t, N>& list) {
  std::string text;
  // Same stop rule: a full list of N cantons shows all N.
  for (size_t k = 0; k < N && list[k] >= 0; ++k) text += format("c%d  ", list[k]);
  return text;
}

std::string canton_and_direction(int32_t canton, int32_t direction) {
  // The canton is padded to two characters, then the sign: canton 5 with direction -1 gives "c5
  // -"; zero or positive gives " +".
  return format("c%-2d ", canton) + (direction < 0 ? " -" : " +");
}

// ---- One description for each group of pages ------------------------------------------------

struct Column {
  int x;
  const char* head;
};

using RowTexts = std::array<std::string, kMaxColumns>;

// One constant per group of pages; rules_paint and rules_redraw read this table and call its
// function pointers, so a new group needs a RuleScreen and a rule_row entry.
struct RuleScreen {
  // Rule indices at or past this stay as blank white rows.
  int rules;  // size of the table shown
  // The row ground spans x 1 to width - 1, and the last column runs up to width.
  int width;
  // Column 0 always takes the rule number; cells fills columns 1 onward.
  std::span<const Column> columns;
  const char* subtitle;
  int subtitle_x, subtitle_y;
  const char* legend;
  int lines_top;
  std::span<const char* const> lines;
  // False makes the row grey with its number only; ground and cells are then never called.
  bool (*defined)(const System& sys, int r);
  int (*ground)(const System& sys, int r);
  // The texts of the columns after the number.
  void (*cells)(System& sys, int r, RowTexts& out);
  // The setting shown below the lines (-1 for none) and how it is drawn at `y`.
  int32_t (*setting)(const System& sys);
  // Null draws no setting line; setting_y is then unused.
  void (*draw_setting)(System& sys, Surface& s, int y);
  // Compared with lines_top to draw the setting line before or after the legend lines.
  int setting_y;
};

// ---- Automatic turnouts (35-37) -------------------------------------------------------------

constexpr Column kAigautoColumns[] = {{2, "  n°"},
                                      {50, "Cant+-Vi"},
                                      {140, "CE train plus sur ces cantons"},
                                      {370, "Conditions à vérifier"},
                                      {830, "Actions sur les aiguillages"}};

constexpr const char* kAigautoLines[] = {
    "Permet de commander automatiquement des aiguillages, quand on conduit un train en manuel.",
    "Colonne 'Cant+-Vi', sur ce canton si vitesse du train > Vi => action possible.",
    "Colonne 'CE train...' en mouvement doit avoir libéré ces cantons, pour déclencher les "
    "actions.",
    "Colonne des variables qui doivent être à l'état indiqué, pour déclencher les actions.",
    "Colonne des aiguillages à positionner si déclenchement de l'action.",
    "LIGNE VERTE = Action déjà faite. Redeviendra normale quand le train quittera ce canton ou "
    "sera à vitesse nulle.",
};

// No bounds check here; rules_redraw only passes r below rs.rules.
const AigautoRule& aigauto_rule(const System& sys, int r) {
  return sys.block.aigauto[static_cast<size_t>(r)];
}

void aigauto_cells(System& sys, int r, RowTexts& out) {
  const AigautoRule& rule = aigauto_rule(sys, r);
  // Canton padded to two characters, threshold speed right-aligned on three: canton 7, speed 20
  // gives "c7   20".
  out[1] = format("c%-2d %3d", rule.canton, rule.speed);
  out[2] = cantons(rule.plusur);
  out[3] = conditions(sys, rule.cond, "");
  // Turnouts and positions pair by index; the list stops at the first negative turnout, and any
  // nonzero position shows as "=1".
  for (size_t k = 0; k < rule.aig.size() && rule.aig[k] >= 0; ++k)
    out[4] += format("a%d", rule.aig[k]) + (rule.pos[k] == 0 ? "=0 " : "=1 ");
}

const char* on_off(int32_t setting) {
  // Any nonzero setting reads as on.
  return setting != 0 ? "ACTIF" : "PAS ACTIF";
}

void draw_aigauto_setting(System& sys, Surface& s, int y) {
  s.draw_text(2, y, std::string("AIGAUTO est : ") + on_off(sys.general.aigauto));
}

// Wide group: subtitle at x 700 just under the legend top, legend lines from y 585, and the on/off
// setting at 569, above them since 569 < 585.
constexpr RuleScreen kAigautoScreen{
    kAigautoRules,
    1100,
    kAigautoColumns,
    "Section '#aigauto'",
    700,
    kLegendTop + 3,
    " CLIC-DROIT :AFFICHE LES PAGES 1->2->3, [00-31]->[32-63]->[64-95]",
    585,
    kAigautoLines,
    [](const System& sys, int r) { return aigauto_rule(sys, r).canton >= 0; },
    [](const System& sys, int r) {
      // Only done equal to 1 turns the row green; any other value leaves it white.
      return aigauto_rule(sys, r).done == 1 ? kGreenGround : kNoGround;
    },
    aigauto_cells,
    [](const System& sys) { return sys.general.aigauto; },
    draw_aigauto_setting,
    569,
};

// ---- Speed limits (38, 39) and halts (40, 41) -------------------------------------------------

// Turnout positions are followed by two more blanks on these two screens.
constexpr const char* kWideTurnoutGap = "  ";

// Speed limits and halts share these three columns, so both screens are 800 wide.
constexpr Column kLimitColumns[] = {{2, "  n°"}, {50, "Cant+-Vi"}, {140, "Conditions à vérifier"}};

constexpr const char* kVitmaxLines[] = {
    "Permet de limiter la vitesse manuelle des trains par canton.  (Vi=Vitesse maxi)",
    "Limitation en fonction du sens de parcours et des conditions.",
    "LIGNE JAUNE = Canton (Train) limité en vitesse.",
};

const VitmaxRule& vitmax_rule(const System& sys, int r) {
  return sys.block.vitmax[static_cast<size_t>(r)];
}

// Both setting pointers are null: no setting line and no repaint check in rules_redraw.
constexpr RuleScreen kVitmaxScreen{
    kVitmaxRules,
    800,
    kLimitColumns,
    "Section '#balauto'+'vitmax:'",
    2,
    569,
    " CLIC-DROIT :AFFICHE LES PAGES 1<->2, [00-32]<->[32-59]",
    585,
    kVitmaxLines,
    [](const System& sys, int r) { return vitmax_rule(sys, r).canton >= 0; },
    [](const System& sys, int r) {
      return vitmax_rule(sys, r).active == 1 ? kYellowGround : kNoGround;
    },
    [](System& sys, int r, RowTexts& out) {
      const VitmaxRule& rule = vitmax_rule(sys, r);
      // The limit sits where the aigauto screen shows its speed threshold.
      out[1] = format("c%-2d %3d", rule.canton, rule.limit);
      out[2] = conditions(sys, rule.cond, kWideTurnoutGap);
    },
    nullptr,
    nullptr,
    0,
};

constexpr const char* kHaltLines[] = {
    "Permet de stopper un train pour éviter qu'il sorte du canton ou arrive en fin de voie.",
    "Arrêt immédiat en fonction du sens de parcours et des conditions  (Vi =sens).",
    "LIGNE ORANGE = Canton (Train) en halte.",
};

const HaltRule& halt_rule(const System& sys, int r) {
  return sys.block.halt[static_cast<size_t>(r)];
}

void draw_halt_setting(System& sys, Surface& s, int y) {
  // With halt_inhibit zero the line stays empty; the screen's setting returns halt_inhibit, so
  // rules_redraw asks a repaint when it changes and the line appears or goes.
  if (sys.block.halt_inhibit == 0) return;
  // Fit within 796 pixels, inside the 800-wide screen.
  s.draw_text_fit(2, y, "La fonction 'HALTE:' est INHIBE depuis le bloc 'HLT' du TCO.", 796);
}

// setting_y 633 is past lines_top 569, so the inhibit line comes after the three legend lines at
// 569, 585 and 601.
constexpr RuleScreen kHaltScreen{
    kHaltRules,
    800,
    kLimitColumns,
    "Section '#balauto'+'halt:'",
    2,
    569,
    " CLIC-DROIT :AFFICHE LES PAGES 1<->2, [00-32]<->[32-59]",
    585,
    kHaltLines,
    [](const System& sys, int r) { return halt_rule(sys, r).canton >= 0; },
    [](const System& sys, int r) {
      // Only active equal to 1 turns the row orange.
      return halt_rule(sys, r).active == 1 ? kOrangeGround : kNoGround;
    },
    [](System& sys, int r, RowTexts& out) {
      const HaltRule& rule = halt_rule(sys, r);
      out[1] = canton_and_direction(rule.canton, rule.direction);
      out[2] = conditions(sys, rule.cond, kWideTurnoutGap);
    },
    [](const System& sys) { return sys.block.halt_inhibit; },
    draw_halt_setting,
    633,
};

// ---- Block stops (42-44) ----------------------------------------------------------------------

constexpr Column kCantColumns[] = {{2, "  n°"},
                                   {50, "Cant+-Vi"},
                                   {136, "Ral:"},
                                   {184, "Dec:"},
                                   {232, "CE train plus sur cantons"},
                                   {400, "Conditions à vérifier"}};

constexpr const char* kCantLines[] = {
    "Simulation d'un bloc automatique pour les trains en conduite manuelle.",
    "Arrête un train sur un canton si les conditions de sortie du canton = nok. (Vi =sens)",
    "Colone 'Ral:' Vitesse de ralenti si les conditions de blocage = OK, mais le train encore "
    "sur les cantons précédents.",
    "Colone 'Dec:' Décélération = Inertie pour ralentir le train, à moins que celle du train "
    "soit plus faible.",
    "Colone 'CE train plus sur..' Ce train ne doit plus être sur ces cantons, pour enfin "
    "bloquer ce train.",
    "Colonne des variables qui doivent être à l'état indiqué, pour bloquer le train ('|' = ou) "
    "(L'affichage est ici limité à 85 car.).",
    "LIGNE ORANGE = Train bloqué, LIGNE JAUNE = Train ralenti. ",
};

const CantRule& cant_rule(const System& sys, int r) {
  return sys.block.cant[static_cast<size_t>(r)];
}

// -1 marks an empty value and yields "", which draw_rule_row skips.
std::string blank_or(const char* f, int32_t value) {
  return value == -1 ? "" : format(f, value);
}

// The blocage list with "| " for each OR marker, cut after 84 characters.
std::string blocage_text(System& sys, const CantRule& rule) {
  std::string text;
  const auto& list = rule.blocage;
  for (size_t k = 0; k < list.var.size() && list.var[k] >= 0; ++k) {
    // kOrMarker entries separate alternative groups of conditions and show as "| ".
    text += list.var[k] == kOrMarker ? "| " : condition(sys, list.var[k], list.val[k], "");
    // Once the text passes 84 characters it is cut: 90 characters become the first 84 plus "...",
    // and the rest of the list is not read.
    if (text.size() > kConditionCut) return text.substr(0, kConditionCut) + "...";
  }
  return text;
}

int cant_ground(const System& sys, int r) {
  // State 2 shows orange, state 1 yellow, any other value no ground.
  switch (cant_rule(sys, r).state) {
    case 2:
      return kOrangeGround;
    case 1:
      return kYellowGround;
    default:
      return kNoGround;
  }
}

void draw_tempo_setting(System& sys, Surface& s, int y) {
  const int tempo = sys.block.tempo_libe_cant;
  s.draw_text(2, y, "Temporisation '#balauto'+'tempo_libe_cant:'");
  // Shown raw and divided by 10 with integer division: 35 gives "= 35 => 3 sec".
  s.draw_text(450, y, format("= %d => %d sec", tempo, tempo / 10));
}

// Seven legend lines at 569..665, then the tempo line at 681 = 569 + 7 × 16; setting is null, so
// the tempo line is drawn only at paint, never compared in rules_redraw.
constexpr RuleScreen kCantScreen{
    kCantRules,
    1100,
    kCantColumns,
    "Section '#balauto'+'cant:'",
    700,
    kLegendTop + 3,
    " CLIC-DROIT :AFFICHE LES PAGES 1->2->3, [00-31]->[32-63]->[64-95]",
    569,
    kCantLines,
    [](const System& sys, int r) { return cant_rule(sys, r).canton >= 0; },
    cant_ground,
    [](System& sys, int r, RowTexts& out) {
      const CantRule& rule = cant_rule(sys, r);
      out[1] = canton_and_direction(rule.canton, rule.direction);
      out[2] = blank_or("%2d", rule.ral);
      out[3] = blank_or("%2d", rule.dec);
      out[4] = cantons(rule.plusur);
      out[5] = blocage_text(sys, rule);
    },
    nullptr,
    draw_tempo_setting,
    681,
};

// ---- What every group shares ------------------------------------------------------------------

// Room of column c: up to the next column, the last one up to the screen's right edge.
int column_room(const RuleScreen& rs, size_t c) {
  // For aigauto, column 3 at 370 with column 4 at 830 gets 458 pixels; the last column at 830 gets
  // 1100 - 830 - 2 = 268.
  const int right = c + 1 < rs.columns.size() ? rs.columns[c + 1].x : rs.width;
  return right - rs.columns[c].x - 2;
}

void draw_rule_row(System& sys, Surface& s, const RuleScreen& rs, int r, int y) {
  const bool defined = rs.defined(sys, r);
  const int ground = defined ? rs.ground(sys, r) : kNoGround;
  // The ground covers the full row height, y to y + 16, before any text.
  if (ground != kNoGround) s.fill_rect(1, y, rs.width - 1, y + kRowHeight, ground);
  s.set_text_colour(defined ? kBlack : kGrey);
  s.draw_text(rs.columns[0].x, y, format("%3d", r));
  if (!defined) return;
  // Fresh empty texts for each row: columns that cells leaves untouched stay empty and draw
  // nothing.
  RowTexts texts;
  rs.cells(sys, r, texts);
  // c stays below columns.size(), at most kMaxColumns, so texts[c] is in range.
  for (size_t c = 1; c < rs.columns.size(); ++c) {
    if (!texts[c].empty()) s.draw_text_fit(rs.columns[c].x, y, texts[c], column_room(rs, c));
  }
}

// Clears the row area white from y 32 to 32 + 32 × 16 = 544, then draws every row of the page.
void rules_redraw(System& sys, Surface& s, const RuleScreen& rs, int page) {
  s.fill_rect(1, kRowsTop, rs.width - 1, kRowsTop + kRowsPerPage * kRowHeight, kWhite);
  s.select_font(Font::Text);
  const int first = page * kRowsPerPage;
  for (int row = 0; row < kRowsPerPage; ++row) {
    const int r = first + row;
    // r >= 0 guards a negative page; rows at or past rs.rules stay white.
    if (r >= 0 && r < rs.rules) draw_rule_row(sys, s, rs, r, kRowsTop + row * kRowHeight);
  }
  // A setting drawn below the rows lies outside the copied rectangles: a change repaints.
  if (rs.setting && rs.setting(sys) != sys.blockscreen.shown_setting) sys.host.request_repaint();
}

// Full paint: heads, legend box, subtitle, legend and setting lines, then the rows through
// rules_redraw.
void rules_paint(System& sys, Surface& s, const RuleScreen& rs, int page) {
  s.set_text_colour(kBlack);
  for (size_t c = 0; c < rs.columns.size(); ++c)
    s.draw_text_fit(rs.columns[c].x, kHeadTop, rs.columns[c].head, column_room(rs, c));
  draw_legend_box(s, kLegendTop, rs.legend);
  s.draw_text(rs.subtitle_x, rs.subtitle_y, rs.subtitle);
  // The setting line comes above or below the legend lines.
  const bool setting_first = rs.setting_y < rs.lines_top;
  if (rs.draw_setting && setting_first) rs.draw_setting(sys, s, rs.setting_y);
  int y = rs.lines_top;
  for (const char* line : rs.lines) {
    s.draw_text_fit(2, y, line, rs.width - 4);
    y += kLineStep;
  }
  if (rs.draw_setting && !setting_first) rs.draw_setting(sys, s, rs.setting_y);
  // Recorded before rules_redraw, so its comparison finds no change right after a paint; -1 when
  // the group has no setting.
  sys.blockscreen.shown_setting = rs.setting ? rs.setting(sys) : -1;
  rules_redraw(sys, s, rs, page);
}

// One function per group, bound to its RuleScreen at compile time, for ScreenRow's paint and
// redraw.
template <const RuleScreen& Rs>
void paint(System& sys, Surface& s, int page) {
  rules_paint(sys, s, Rs, page);
}

template <const RuleScreen& Rs>
void redraw(System& sys, Surface& s, int page) {
  rules_redraw(sys, s, Rs, page);
}

constexpr int kWideWidth = 1100;
// The 512 height matches the 32 rows of 16 pixels; narrow screens use 798, wide ones kWideWidth -
// 2.
constexpr CopyRect kRects[] = {{1, kRowsTop, 798, 512}};
constexpr CopyRect kWideRects[] = {{1, kRowsTop, kWideWidth - 2, 512}};

// The rows only display: the pages turn by the right button or the legend box.
template <const RuleScreen& Rs>
constexpr ScreenRow rule_row(ScreenId id, const char* title, std::span<const ScreenPage> pages) {
  // Only a width of exactly kWideWidth gets the wide rectangles; any other width gets the
  // 800-pixel ones.
  return {.id = id,
          .title = title,
          .width = Rs.width,
          .legend_top = kLegendTop,
          .pages = pages,
          .rects = Rs.width == kWideWidth ? kWideRects : kRects,
          .paint = paint<Rs>,
          .redraw = redraw<Rs>,
          .right = turn_page};
}

// Three pages of 32 rules each, whose menu texts name the rule range of each page.
constexpr ScreenPage kAigautoPages[] = {
    {.screen = 35, .menu_id = 936, .menu_text = "Aigauto 00 - 31"},
    {.screen = 36, .menu_id = 937, .menu_text = "Aigauto 32 - 63"},
    {.screen = 37, .menu_id = 938, .menu_text = "Aigauto 64 - 95"},
};
constexpr ScreenPage kVitmaxPages[] = {
    {.screen = 38, .menu_id = 951, .menu_text = "Vitmaxi 00 - 31"},
    {.screen = 39, .menu_id = 952, .menu_text = "Vitmaxi 32 - 59"},
};
constexpr ScreenPage kHaltPages[] = {
    {.screen = 40, .menu_id = 953, .menu_text = "Halte 00 - 31"},
    {.screen = 41, .menu_id = 954, .menu_text = "Halte 32 - 59"},
};
constexpr ScreenPage kCantPages[] = {
    {.screen = 42, .menu_id = 955, .menu_text = "Balauto 00 - 31"},
    {.screen = 43, .menu_id = 956, .menu_text = "Balauto 32 - 63"},
    {.screen = 44, .menu_id = 957, .menu_text = "Balauto 64 - 95"},
};

}  // namespace

// constinit makes this row constant-initialised, built by the constexpr rule_row before any code
// runs.
constinit const ScreenRow kAigautoScreenRow = rule_row<kAigautoScreen>(
    kScreenAigauto, "AFFICHE LES VALEURS DU TABLEAU INTERNE 'AIGAUTO'      (100 lignes maximum)",
    kAigautoPages);
constinit const ScreenRow kVitmaxScreenRow = rule_row<kVitmaxScreen>(
    kScreenVitmax, "AFFICHE LES VALEURS DU TABLEAU INTERNE  '#balauto'+'vitmax:'  (60 maximum)",
    kVitmaxPages);
constinit const ScreenRow kHaltScreenRow = rule_row<kHaltScreen>(
    kScreenHalt,
    "AFFICHE LES VALEURS DU TABLEAU INTERNE  '#balauto'+'halt:'  (60 éléments maximum)",
    kHaltPages);
constinit const ScreenRow kBalautoScreenRow = rule_row<kCantScreen>(
    kScreenBalauto,
    "AFFICHE LES VALEURS DU TABLEAU INTERNE '#balauto'+'cant:'      (100 lignes maximum)",
    kCantPages);
