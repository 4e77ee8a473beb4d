// The siding list: each siding's isolation request and state, reservation, canton, output,
// polarity and parked train; the click that isolates or connects a siding.
#include "moves/garage_screen.h"

#include "core/surface.h"
#include "core/text.h"
#include "model/system.h"
#include "moves/garage_commands.h"
#include "moves/move_list.h"

namespace {

// Palette indices: black for a described siding, grey for the number of one that #garage does not
// describe.
constexpr int kBlack = 0, kGrey = 17;

// The list starts at y 36 with 29 rows, and row g shows siding g.
constexpr RowList kGarageRows{36, 29};  // sidings 29..31 are not listed
// The area that garage_redraw clears before drawing its rows, and the one rectangle listed in
// kRects.
constexpr CopyRect kGarageArea{0, kGarageRows.top, 800, 522};
constexpr int kGarageHeadTop = 19;
constexpr int kGarageLegendTop = 562;

enum GarageColumn {
  GC_NUMBER,
  GC_CMD,
  GC_CONNECTED,
  GC_RESERVED,
  GC_CANTON,
  GC_OUT,
  GC_POL,
  GC_TRAIN
};
constexpr Column kGarageColumns[] = {
    {"Garage", 2, 68},    {" Cmd_I", 70, 70},
    {"CnxCant", 140, 80}, {" Resv", 220, 60},
    {"Canton", 280, 70},  {"N° Out", 350, 70},
    {"Polarit", 420, 80}, {"Train stationné  N° : Nom", 500, 298},
};

// The parked train as "%4d : %s" in its own colour.
void draw_parked_train(System& sys, Surface& s, int y, int32_t train) {
  // -1, the siding engine's value for no parked train, draws nothing, as does any number outside
  // the train table.
  if (train < 0 || train >= kTrainEntries) return;
  const size_t t = static_cast<size_t>(train);
  s.set_text_colour(sys.trains.color[t]);
  cell(s, kGarageColumns[GC_TRAIN], y, format("%4d : ", train) + sys.trains.name[t]);
}

void draw_garage_row(System& sys, Surface& s, int g) {
  const GarageTable& t = sys.garage;
  const size_t i = static_cast<size_t>(g);
  const int y = row_top(kGarageRows, g);
  // An undescribed siding shows only its grey number, because its other fields come from no
  // #garage line.
  const bool defined = sys.garage.defined(g);
  s.set_text_colour(defined ? kBlack : kGrey);
  cell(s, kGarageColumns[GC_NUMBER], y, format("%4d", g));
  if (!defined) return;
  // state_lock 1 means garage_tick has isolated the siding; connect sets it back to 0.
  const bool isolated = t.state_lock[i] == 1;
  cell_if_set(s, kGarageColumns[GC_CMD], y, "%4d", t.cmd_lock[i]);
  cell(s, kGarageColumns[GC_CONNECTED], y, isolated ? " Isolé" : "Relié");
  cell_if_set(s, kGarageColumns[GC_RESERVED], y, "%4d", t.res_auto[i]);
  // The canton is bracketed while the siding is isolated. For example, canton 12 shows as "( 12)"
  // when isolated and "  12" when connected.
  cell(s, kGarageColumns[GC_CANTON], y, format(isolated ? "(%3d)" : " %3d", t.ass_canton[i]));
  cell_if_set(s, kGarageColumns[GC_OUT], y, "%4d", t.ass_out[i]);
  cell_if_set(s, kGarageColumns[GC_POL], y, "%4d", t.pol[i]);
  draw_parked_train(sys, s, y, t.num_train[i]);
}

// There is one page, so the page number is ignored.
void garage_redraw(System& sys, Surface& s, int) {
  clear_list(s, kGarageArea);
  for (int g = 0; g < kGarageRows.rows; ++g) draw_garage_row(sys, s, g);
}

void garage_paint(System& sys, Surface& s, int page) {
  draw_heads(s, kGarageColumns, kGarageHeadTop);
  const char* const lines[] = {
      "Section '#garage'  On affiche les 29 premiers garages.",
      "CLIQUEZ dans la colonne 'Cmd_I' pour relier ou isoler un garage au canton.",
      "CnxCant  = Indication pour savoir si le garage est relié électriquement au canton.",
      "Resv     = Canton réservé par un déplacement automatique.",
      "Canton   = Numéro du canton connecté en sortie de garage.",
      "N° Out   = Numéro de sortie utilisée pour commander le relais d'alimentation du garage "
      "au canton.",
      "Polarité = Valeur de la sortie pour commander la connexion du garage au canton "
      "(Normale/Inverse).",
  };
  legend_lines(s, kGarageLegendTop, lines, 16);
  garage_redraw(sys, s, page);
}

// " Cmd_I" asks the siding engine to isolate or connect a siding that no movement holds.
void garage_press(System& sys, int) {
  // A press outside the 29 rows gives -1, which the next line drops.
  const int g = row_at(kGarageRows, sys.screen.press_y);
  // Undescribed sidings are ignored here, although garage_toggle itself would take their command.
  if (g < 0 || !sys.garage.defined(g)) return;
  if (column_at(kGarageColumns, sys.screen.press_x) != GC_CMD) return;
  // The screen is repainted only when the command was taken; a siding held by a movement is
  // refused and the screen stays as it was.
  if (garage_toggle(sys, g).done()) sys.host.request_repaint();
}

constexpr ScreenPage kPages[] = {{.screen = 21, .menu_id = 928, .menu_text = "Garages"}};

constexpr CopyRect kRects[] = {kGarageArea};

}  // namespace

// No right-click handler is set, since the list has a single page.
constinit const ScreenRow kGarageScreenRow{
    .id = kScreenGarage,
    .title = "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES GARAGES   (32 maximum)",
    .pages = kPages,
    .rects = kRects,
    .paint = garage_paint,
    .redraw = garage_redraw,
    .left = garage_press,
};
