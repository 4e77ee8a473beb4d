// The canton-record screen: the columns of the canton table for two cards a page, with the
// legend of each column.
#include "trains/canton_screen.h"

#include <cstdio>
#include <string>

#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/system.h"

namespace {

// Colour indices for the surface calls: blue marks the number of a card found on the serial link,
// grey the number of a card that is absent, black everything else, and white clears the rows.
constexpr int kWhite = 7, kBlack = 0, kBlue = 13, kGrey = 17;
constexpr int kTop = 32;  // the rows fill the redraw rectangle 1, 32, 798, 512
constexpr int kRowHeight = 16;
constexpr int kRows = 32;
// The column headings sit on this line, just above the first row at kTop.
constexpr int kHeadTop = 17;
constexpr int kLegendTop = 547;
// The legend lines start here, 16 pixels apart, so the seven lines of kCantonLegend end at 681 and
// the tempo line is drawn there.
constexpr int kLinesTop = 569;

// Width of each column: eleven columns from x = 2 end at 794, inside the 798-pixel redraw
// rectangle.
constexpr int kCantonColumn = 72;
// The tempo label is fitted into kTempoValueX - 4 pixels so that it stops before the value drawn
// here.
constexpr int kTempoValueX = 640;

// Number and Train are drawn by draw_canton_row itself; every other column takes its value from
// canton_value.
enum class CantonColumn {
  Number,
  Train,
  ResvAUTO,
  VitAUTO,
  ResvMANU,
  Res2MANU,
  Inverse,
  VitMANU,
  Vitesse,
  VitReel,
  Presence
};

struct CantonColumnDef {
  CantonColumn column;
  const char* head;
};

// The order of the table is the left-to-right order on screen: entry k is drawn at x = 2 + 72 k,
// for both the heading and the rows.
constexpr CantonColumnDef kCantonColumns[] = {
    {CantonColumn::Number, "Cant"},       {CantonColumn::Train, "n° Train"},
    {CantonColumn::ResvAUTO, "ResvAUTO"}, {CantonColumn::VitAUTO, "Vit_AUTO"},
    {CantonColumn::ResvMANU, "ResvMANU"}, {CantonColumn::Res2MANU, "Res2MANU"},
    {CantonColumn::Inverse, "Inversé"},   {CantonColumn::VitMANU, "Vit_MANU"},
    {CantonColumn::Vitesse, "Vitesse"},   {CantonColumn::VitReel, "Vit_réel"},
    {CantonColumn::Presence, "Présence"},
};

constexpr const char* kCantonLegend[] = {
    "ResvAUTO = 1 = Canton réservé par un déplacement en cours",
    "Vit_AUTO     = Vitesse fixée par un déplacement en cours",
    "ResvMANU = 1 = Canton principal en conduite manuelle",
    "Res2MANU = 1 = Canton suivant en conduite manuelle",
    "Inversé  = 1 = Suite à une boucle de retournement, la conduite du train est inversée",
    "Vitesse      = Vitesse brute de consigne des cantons (-64, +64).",
    "Vit_réel     = Vitesse des locomotives en fonction de leurs profils (Vmin,Vmax).",
};

// Returns the field of canton slot c for the column. Presence reads the detector input rather than
// the canton table, and Number and Train fall to 0 because the row drawer never asks for them.
int32_t canton_value(const System& sys, CantonColumn column, size_t c) {
  const CantonTable& t = sys.cantons;
  switch (column) {
    case CantonColumn::ResvAUTO:
      return t.ResvAUTO[c];
    case CantonColumn::VitAUTO:
      return t.Vit_AUTO[c];
    case CantonColumn::ResvMANU:
      return t.ResvMANU[c];
    case CantonColumn::Res2MANU:
      return t.Res2MANU[c];
    case CantonColumn::Inverse:
      return t.Inverse[c];
    case CantonColumn::VitMANU:
      return t.Vit_MANU[c];
    case CantonColumn::Vitesse:
      return t.Vitesse[c];
    case CantonColumn::VitReel:
      return t.Vit_reel[c];
    case CantonColumn::Presence:
      return sys.io.det[c];
    default:
      return 0;
  }
}

// Row 0..31 picks card first_card + row / kDetPerCard and, within it, slot card * kDetPerCard +
// row % kDetPerCard. With 16 detectors a card, row 20 on page 1 gives card 3, slot 52 and the
// label 304, since the label counts in hundreds per card, not by slot.
void draw_canton_row(System& sys, Surface& s, int row, int first_card) {
  const int card = first_card + row / kDetPerCard;
  const size_t c = static_cast<size_t>(card * kDetPerCard + row % kDetPerCard);
  const int y = kTop + row * kRowHeight;
  int x = 2;
  for (const CantonColumnDef& d : kCantonColumns) {
    if (d.column == CantonColumn::Number) {
      const bool present = sys.cardlink.serial.card_found[static_cast<size_t>(card)] != 0;
      s.set_text_colour(present ? kBlue : kGrey);
      s.draw_text(x, y, format("%4d", card * 100 + row % kDetPerCard));
    } else if (d.column == CantonColumn::Train) {
      // A free canton holds a negative train number and draws nothing; a valid train gets its
      // number and a swatch of its colour at the right end of the column.
      const int train = sys.cantons.num_train[c];
      if (train >= 0 && train < kTrainEntries) {
        s.set_text_colour(kBlack);
        s.draw_text(x, y, format("%6d", train));
        s.select_line(kBlack);
        s.select_fill(sys.trains.color[static_cast<size_t>(train)]);
        s.rectangle(x + 62, y + 3, x + 71, y + 12);
      }
    } else if (const int32_t value = canton_value(sys, d.column, c); value != 0) {
      s.set_text_colour(kBlack);
      s.draw_text_fit(x, y, format("%6d", value), kCantonColumn - 2);
    }
    x += kCantonColumn;
  }
}

// Two cards a page: cards 0 and 1, then 2 and 3.
int first_card(int page) {
  // Page 0 starts at card 0 and page 1 at card 2.
  return page * 2;
}

void cantons_redraw(System& sys, Surface& s, int page) {
  // The rows are cleared before they are drawn, because a value that has gone back to zero draws
  // nothing and would otherwise stay on screen.
  s.fill_rect(1, kTop, 1 + 798, kTop + kRows * kRowHeight, kWhite);
  s.select_font(Font::Text);
  for (int row = 0; row < kRows; ++row) draw_canton_row(sys, s, row, first_card(page));
}

// Draws the fixed parts (headings, legend box, legend lines and the release delay) and then the
// rows through cantons_redraw; a redraw alone repaints only the rows.
void cantons_paint(System& sys, Surface& s, int page) {
  int x = 2;
  for (const CantonColumnDef& d : kCantonColumns) {
    s.draw_text_fit(x, kHeadTop, d.head, kCantonColumn - 2);
    x += kCantonColumn;
  }
  draw_legend_box(s, kLegendTop, " CLIC-DROIT :AFFICHE LES PAGES 1<->2, [000-115]<->[200-315]");
  s.set_text_colour(kBlack);
  int y = kLinesTop;
  for (const char* line : kCantonLegend) {
    s.draw_text_fit(2, y, line, 796);
    y += 16;
  }
  const int tempo = sys.block.tempo_libe_cant;
  s.draw_text_fit(2, y, "Temporisation libération des cantons '#balauto'+'tempo_libe_cant:' :",
                  kTempoValueX - 4);
  char text[64];
  // The delay is shown raw and in whole seconds by integer division: 25 shows "= 25 => 2 sec".
  std::snprintf(text, sizeof text, "= %d => %d sec", tempo, tempo / 10);
  s.draw_text(kTempoValueX, y, text);
  cantons_redraw(sys, s, page);
}

// The two pages, cards 0-1 and 2-3, each with its screen number and menu entry.
constexpr ScreenPage kPages[] = {
    {.screen = 28, .menu_id = 919, .menu_text = "Cantons 000 - 115"},
    {.screen = 29, .menu_id = 920, .menu_text = "Cantons 200 - 315"},
};

// The same rectangle that cantons_redraw clears and fills.
constexpr CopyRect kRects[] = {{1, kTop, 798, 512}};

}  // namespace

// Ties the title, pages, redraw rectangle, paint and redraw functions and right-click handler
// together for the screen table.
constinit const ScreenRow kCantonScreenRow{
    .id = kScreenCantons,
    .title = "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES CANTONS",
    .legend_top = kLegendTop,
    .pages = kPages,
    .rects = kRects,
    .paint = cantons_paint,
    .redraw = cantons_redraw,
    .right = turn_page,
};
