// The catalogue of panel tiles: the help lines of every kind, one descriptor each in the order
// of TileKind, and the lookups by kind and by the numbers a cell stores.
#include "panels/tile_catalogue.h"

#include "panels/panel_kit.h"
#include "panels/tile_press.h"

namespace {

// clang-format off
// Track elements.
constexpr const char* kTrackHelp[] = {
    "ÉLEMENTS DE VOIES :",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+  : ORIENTATION DU BLOC",
    "#1  : 0 A 16 POUR AJOUT VOIE SECONDAIRE",
    "    : +100 A +800 AJOUT D'UN PONT",
    "#2  : NUMÉRO CANTON DE VOIE SECONDAIRE",
    "OPT : 1 A 3 VOIES EN POINTILLÉE",
    "    : 4 A 29 AJOUT D'UN PICTOGRAMME",
    "    : UNIQUEMENT POUR RAIL VERTICAL/HORIZON",
    "    : 1 HP, 2 PLAY, 3,4 LAMPADAIRE",
    "    : 5 A 12 RECANGLE, 13 A 20 TOIT MAISON",
    "    : 21,22 MAISON, 23 A 26 LOCO, RE",
    "    : 27,28 RECTANGLE COULEUR C1",
    "    : 29 RECTANGLE + COULEUR C1, C2 ,C3 C4",
};
// Turnouts.
constexpr const char* kTurnoutHelp[] = {
    "AIGUILLAGES :",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+  : ORIENTATION DU BLOC",
    "#1  : NUMÉRO DE COMMANDE DU MOTEUR 1: 0-63",
    "#2  : SI AIG TRIPLE     CMD.MOTEUR 2: 0-63",
};
// Buffer stops.
constexpr const char* kBufferHelp[] = {
    "ÉLEMENTS DE VOIES, BUTOIR + CAPTEUR PASSAGE",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+  : ORIENTATION DU BLOC",
    "V1:NUMÉRO DE VARIABLE (CAPTEUR) FACULTATIF",
    "SI V1:1 ALLUME UN VOYANT FIN DE COURSE",
    "VOIR FENÊTRE RENDU (VOY DETECT -[]-)",
};
// Occupancy lamps.
constexpr const char* kOccupancyHelp[] = {
    "AFFICHE L'ÉTAT DE L'OCCUPATION DU CANTON:",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+  : ORIENTATION DU BLOC",
    "COULEURS:VOIR FENÊTRE RENDU(VOY DETECT-[]-)",
    "CLIC DESSUS:PERMET DE LANCER UN ITINÉRAIRE ",
};
// Imposed direction.
constexpr const char* kImposedHelp[] = {
    "IMPOSE LE SENS DE PARCOURS :",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+  : ORIENTATION DU BLOC",
};
// Canton information.
constexpr const char* kCantonInfoHelp[] = {
    "AFFICHE LE NUMÉRO DU CANTON, LA VITESSE ET",
    "LE NOM DU TRAIN :",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+  : ORIENTATION DU BLOC",
    "SI PB DÉTECTION TRAIN, CLIGNOTE EN ROUGE",
};
// Passage sensors.
constexpr const char* kSensorHelp[] = {
    "AFFICHE L'ÉTAT DU CAPTEUR DE PASSAGE :",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+  : ORIENTATION DU BLOC",
    "V1  : NUMERO DE VARIABLE (CAPTEUR D'ENTREE)",
    "SI V1:1 ALLUME UN VOYANT RECTANGULAIRE",
    "VOIR FENÊTRE RENDU (VOY DETECT -[]-)",
};
// Trackside signals.
constexpr const char* kSignalHelp[] = {
    "AFFICHE UN FEU AU BORD DE LA VOIE",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+   : ORIENTATION DU BLOC DE VOIE",
    "V1-V4: NUMÉRO VARIABLES DES LAMPES 1-4",
    "C1-C4: COULEUR DES LAMPES 1-4",
    "OPT  : 1 A 4 FORME DU PIED",
    "OPT  : 5 FEUX PASSAGE A NIVEAU",
    "TEXTE: 123+ESPACE : LAMPES1+2+3",
    "     : 1 : LAMPE 1, 2 : LAMPE 2, ...",
};
// The clock.
constexpr const char* kClockHelp[] = {
    "AFFICHE UNE HORLOGE : CHOISIR LES COULEURS",
    "C1 : COULEUR A L'ÉTAT 'ON'",
    "C2 : COULEUR A L'ÉTAT 'OFF'",
    "C3 : COULEUR CLIGNOTANTE A L'ÉTAT 'BLOQUÉE'",
    "MISE EN MARCHE EN CLIQUANT SUR LE BLOC",
    "EN RELIEF, LES COULEURS SONT IMPOSÉES",
};
// Uncouplers.
constexpr const char* kUncouplerHelp[] = {
    "AFFICHE L'ÉTAT DU RAIL DÉTELEUR",
    "CANT: NUMÉRO DU CANTON: 0-315,(GARAGE+1000)",
    "S+ : ORIENTATION DU BLOC",
    "V1 : NUMÉRO VARIABLE D'ÉTAT DU DÉTELEUR",
};
// The occupancy marker nothing uses yet.
constexpr const char* kUnusedHelp[] = {
    "ÉLEMENT PAS ENCORE UTILISABLE",
};
// Push button.
constexpr const char* kPushHelp[] = {
    "BOUTON POUSSOIR, A CHAQUE ACTION CHANGE",
    "L'ÉTAT DES VARIABLES (DE SORTIES) :",
    "V1 : MISE A 1 LE TEMPS DU CLIC ENFONCÉ",
    "V2 : MISE A 1 DE CETTE VARIABLE AU CLIC",
    "V3 : MISE A 0 DE CETTE VARIABLE AU CLIC",
    "COULEURS: VOIR FENÊTRE RENDU(VOY.INTER/BP)",
    "TXT : 4 LIGNES DE 4 CARACTÈRES",
    "OPT : AJOUT D'UN PICTOGRAMME (1 A 29)",
    "    : 1 HP, 2 PLAY, 3,4 LAMPADAIRE",
    "    : 5 A 12 RECANGLE, 13 A 20 TOIT MAISON",
    "    : 21,22 MAISON, 23 A 26 LOCO, RE",
    "    : 27,28 RECTANGLE COULEUR C1",
    "    : 29 RECTANGLE + COULEUR C1, C2 ,C3 C4",
    "    : +100 AFFICHE LE VOYANT",
};
// Switch.
constexpr const char* kSwitchHelp[] = {
    "INTERRUPTEUR :",
    "CHANGE L'ÉTAT DES VARIABLES (DE SORTIES)",
    "V1 : CHANGE L'ÉTAT DE CETTE VARIABLE (0-1)",
    "     A CHAQUE CLIC",
    "COULEURS: VOIR FENÊTRE RENDU(VOY.INTER/BP)",
    "TXT : 4 LIGNES DE 4 CARACTÈRES",
    "OPT : AJOUT D'UN PICTOGRAMME (1 A 29)",
    "    : 1 HP, 2 PLAY, 3,4 LAMPADAIRE",
    "    : 5 A 12 RECANGLE, 13 A 20 TOIT MAISON",
    "    : 21,22 MAISON, 23 A 26 LOCO, RE",
    "    : 27,28 RECTANGLE COULEUR C1",
    "    : 29 RECTANGLE + COULEUR C1, C2 ,C3 C4",
    "    : +100 AFFICHE LE VOYANT",
};
// Route button.
constexpr const char* kRouteHelp[] = {
    "BOUTON A APPUI/TRACTION (ITINÉRAIRES):",
    "V1 : ITI_START, MISE A 1 AU CLIC-GAUCHE",
    "V2 : ITI_STOP,  MISE A 1 AU CLIC-DROIT",
    "V3 : ITI_OK, VOYANT ALLUMÉ SI VAR : 1",
    "V4 : ITI_WAIT, CLIGNOTE SI VAR : 1",
    "COULEURS: VOIR FENÊTRE RENDU(B.ITI)",
};
// One lamp.
constexpr const char* kOneLampHelp[] = {
    "VOYANT POUR AFFICHER L'ÉTAT DES VARIABLES",
    "V1  : SI VAR: 1, LE VOYANT S'ALLUME(PRIORI)",
    "V2  : SI VAR: 1, LE VOYANT CLIGNOTE",
    "TXT : 4 LIGNES DE 4 CARACTÈRES",
    "OPT : FORMES DU VOYANT (-1, 1 A 6)",
    "    : -1 GROS ROND,",
    "    : 1 PETIT ROND, 2 PETIT ROND HAUT",
    "    : 3 CARRÉ, 4 CARRÉ HAUT",
    "    : 5 CARRÉ SIMPLE, 6 CARRÉ SIMPLE HAUT",
    "COULEUR: PAR DÉFAUT OU C1 / C2 SI DÉFINIES",
    "       : VOIR FENÊTRE RENDU(VOYANTS 1,2,4)",
};
// Two lamps.
constexpr const char* kTwoLampsHelp[] = {
    "2VOYANTS POUR AFFICHER L'ÉTAT DES VARIABLES",
    "V1 : SI VAR: 1, LE VOYANT 1 S'ALLUME(PRIO)",
    "V2 : SI VAR: 1,      //     CLIGNOTE(C1/C2)",
    "V3 : SI VAR: 1, LE VOYANT 2 S'ALLUME(PRIO)",
    "V4 : SI VAR: 1,      //     CLIGNOTE(C3/C4)",
    "TXT : 4 LIGNES DE 4 CARACTÈRES",
    "OPT : FORMES DES VOYANTS (-1, 1,2,10,11,12)",
    "    : -1 ROND, 1 CARRÉ, 2 CARRÉ SIMPLE",
    "    : OPT > 10 AFFICHAGE QUE SI VX DÉFINIE",
    "    : 10 ROND, 11 CARRÉ, 12 CARRÉ SIMPLE",
    "COULEUR: PAR DÉFAUT OU C1 A C4 SI DÉFINIES",
    "       : VOIR FENÊTRE RENDU(VOYANTS 1,2,4)",
};
// Four lamps.
constexpr const char* kFourLampsHelp[] = {
    "4VOYANTS POUR AFFICHER L'ÉTAT DES VARIABLES",
    "V1 : SI VAR: 1, LE VOYANT 1 S'ALLUME (C1)",
    "V2 : SI VAR: 1,      //   2    //    (C2)",
    "V3 : SI VAR: 1,      //   3    //    (C3)",
    "V4 : SI VAR: 1,      //   4    //    (C4)",
    "TXT : 4 LIGNES DE 4 CARACTÈRES",
    "OPT : FORMES DES VOYANTS (-1, 1,2,10,11,12)",
    "    : -1 CARRÉ, 1 ROND, 2 CARRÉ SIMPLE",
    "    : OPT > 10 AFFICHAGE QUE SI VX DÉFINIE",
    "    : 10 CARRÉ, 11 ROND, 12 CARRÉ SIMPLE",
    "COULEUR: PAR DÉFAUT OU C1 A C4 SI DÉFINIES",
    "       : VOIR FENÊTRE RENDU(VOYANTS 1,2,4)",
};
// Text.
constexpr const char* kTextHelp[] = {
    "POUR AFFICHER DU TEXTE:",
    "TXT : 4 LIGNES DE 4 CARACTÈRES",
    "COULEUR: PAR DÉFAUT OU C1 SI DÉFINIE",
    "       : VOIR FENÊTRE RENDU(CoulTEXT)",
    "OPT : AJOUT D'UN PICTOGRAMME (1 A 29)",
    "    : 1 HP, 2 PLAY, 3,4 LAMPADAIRE",
    "    : 5 A 12 RECANGLE, 13 A 20 TOIT MAISON",
    "    : 21,22 MAISON, 23 A 26 LOCO",
    "    : 27,28 RECTANGLE COULEUR C1",
    "    : 29 RECTANGLE + COULEUR C1, C2 ,C3 C4",
};
// Text and value.
constexpr const char* kTextValueHelp[] = {
    "POUR AFFICHER DU TEXTE + 1 VALEUR NUMÉRIQUE",
    "V1  : AFFICHE LA VALEUR DE V1 SUR 4 DIGITS",
    "POUR BARGRAPHE SERVO UTILISER : SRV_POS_XX",
    "TXT : 3 LIGNES DE 4 CARACTÈRES",
    "COULEUR: PAR DÉFAUT OU C1 A C3 SI DÉFINIES",
    "       : C1 : COULEUR DU TEXTE",
    "       : C2 : COULEUR DU TRAIT BARGRAPH",
    "       : C3 : COULEUR DU NOMBRE",
    "       : VOIR FENÊTRE RENDU(CoulTEXT)",
};
// Screen jump.
constexpr const char* kJumpHelp[] = {
    "POUR AFFICHER DIRECTEMENT UN AUTRE ÉCRAN",
    "TXT : 4 LIGNES DE 4 CARACTÈRES",
    "OPT : 0-7:TCO_0a7, 8:TRAIN, 9:TRAIN->CANTON",
    "10-16:DÉPLACEMENTS, 17:HORO, 18:VIBREUR,",
    "19-20:ITI, 21:GARAGES, 22-23:AIG, 24:RS232,",
    "25-27:VARIABLES, 28-29:CANTONS, 30:SERVOS,",
    "31:TABLES VÉRITÉ, 32-34:SÉLECTIF, 35-37:AGA",
    "#1 : FORME DU BLOC (-1, 1, 2, 3, 4)",
    "COULEUR: PAR DÉFAUT OU C1 SI DÉFINIE",
    "       : VOIR FENÊTRE RENDU(CoulTEXT)",
};
// Servo command.
constexpr const char* kServoHelp[] = {
    "COMMANDE DÉPLACEMENT SERVO",
    "V1:VAR_SERVO (8000-8305),  TXT:TEXTE LIBRE",
    " |DEPL_BP|INCREME_BP|PLUSIEU_BP| POSIT_BP",
    "#1|   -1 |PAS 0_1023|        -1|P0  0_1023",
    "#2|   -1 |        -1|BUT 0_1023|P1  0_1023",
    "S+|  +/- |      +/- |(<-SENS DE ROTATION)",
    "TXT : 4 LIGNES DE 4 CARACTÈRES",
    "OPT : 0-255 TEMPS ROTATION MAX EN 1/10Sec",
};
// Multi-function tile.
constexpr const char* kMultiHelp[] = {
    "BLOC A FONCTION MULTIPLES (OPT:1,2,3..) :",
    "OPT:1 AFFICHE/ANNULE TOUS LES DÉPLACEMENTS",
    "OPT:2 AFFICHE/ANNULE TOUS LES ITINÉRAIRES ",
    "OPT:3 AFFECTE LE TRAIN SUR LE CANTON LIBRE",
    "OPT:4 URGENCE STOP",
    "OPT:5 BAL-HALTE INHIBITION",
    "OPT:6 BLOCAGE INHIBITION",
    "OPT:7 AFFICHAGE DES COMMANDES DES TRAINS",
    "OPT:8 RAZ TOUS LES BITS INVERSE DES CANTONS",
};
// The empty cell.
constexpr const char* kEmptyHelp[] = {
    "CASE VIDE",
    "CLIC-GAUCHE + ESPACE >> RAZ VARIABLE",
    "CLIC-GAUCHE + NOMBRE + ENTRÉE >> DANS VAR.",
    "SUR UN BLOC DU TCO :",
    " - CLIC-DROIT  = COPIER LE BLOC DEPUIS TCO",
    " - CLIC-GAUCHE = PLACER LE BLOC",
    "ON PEUT COPIER/COLLER UNE CASE D'UN TCO",
    "SUR UN AUTRE TCO, AVEC UN CLIC-DROIT +",
    "CHANGEMENT DE TCO + CLIC-GAUCHE.",
};
// clang-format on

// ---- Editor checks ---------------------------------------------------------------------------

constexpr FieldRule kNone = FieldRule::None;
constexpr FieldRule kPlace = FieldRule::CantonOrSiding;

// The fields follow kRuledFields' order CANT, #1, #2, V1..V4. Fields past the given initializers
// are value-initialized to FieldRule::None, so a track tile checks CANT as a canton or siding, #1
// as secondary track and #2 as a canton, and checks no variable.
constexpr TileRules kTrackRules = {kPlace, FieldRule::SecondaryTrack, FieldRule::Canton};
// A plain turnout checks only CANT and its one motor command in #1; #2 goes unchecked.
constexpr TileRules kTurnoutRules = {kPlace, FieldRule::Turnout};
// A three-way turnout also checks #2, as its second motor command.
constexpr TileRules kThreeWayRules = {kPlace, FieldRule::Turnout, FieldRule::Turnout};
// The three leading kNone skip CANT, #1 and #2, which puts ServoSetpoint on V1 at index 3; the
// servo's #1 and #2 stay unchecked.
constexpr TileRules kServoRules = {kNone, kNone, kNone, FieldRule::ServoSetpoint};
// Every field is FieldRule::None, so the editor checks nothing before placing the tile.
constexpr TileRules kNoRules = {};

// The first `count` of V1..V4 are variables; equipment names its canton too.
constexpr TileRules variable_rules(FieldRule cant, int count) {
  // Starting from {cant} leaves #1, #2 and V1..V4 as None. The loop then marks indices 3 through 3
  // + count - 1. For example, count 2 gives {cant, None, None, Variable, Variable, None, None}.
  // The counts passed below run from 0 to 4, and 4 fills V1..V4.
  TileRules r = {cant};
  for (int i = 0; i < count; ++i) r[static_cast<size_t>(3 + i)] = FieldRule::Variable;
  return r;
}

// ---- Descriptors -----------------------------------------------------------------------------

using Help = std::span<const char* const>;
using Draw = void (*)(TileCtx&);
using PressEntry = void (*)(const Press&);
using Release = void (*)(System&, int32_t);

// A kind of the palette: its family, the numbers that store it, its place.
constexpr TileDescriptor placed(TileKind kind, TileFamily family, StoredFamily stored,
                                int8_t variant, int8_t column, int8_t row) {
  // Designated initializers set only these six fields. Vertical, exits, rules, help and every
  // function pointer keep the TileDescriptor defaults (false, 0, all None, empty, null) until one
  // of the builders below sets them.
  return {.kind = kind,
          .family = family,
          .stored_family = stored,
          .stored_variant = variant,
          .column = column,
          .row = row};
}

// Track tiles get a draw function but no press or release. In run mode a press on one does
// nothing, and a release over one counts as a release outside any tile.
constexpr TileDescriptor track(TileKind kind, int8_t variant, int8_t column, int8_t row,
                               uint8_t exits, bool vertical = false) {
  TileDescriptor t = placed(kind, TileFamily::Track, FAMILY_TRACK, variant, column, row);
  t.vertical = vertical;
  t.exits = exits;
  t.rules = kTrackRules;
  // All nineteen track kinds share the same kTrackHelp lines and the same kTrackRules.
  t.help = kTrackHelp;
  t.draw = draw_track;
  return t;
}

constexpr TileDescriptor turnout(TileKind kind, int8_t variant, int8_t column, int8_t row,
                                 uint8_t exits, bool vertical, bool three_way = false) {
  TileDescriptor t = placed(kind, TileFamily::Turnout, FAMILY_TURNOUT, variant, column, row);
  t.vertical = vertical;
  t.exits = exits;
  // `three_way` picks both the checks and the press entry. The two three-way kinds are therefore
  // the only turnouts whose #2 is checked and whose presses go to press_three_way.
  t.rules = three_way ? kThreeWayRules : kTurnoutRules;
  t.help = kTurnoutHelp;
  t.draw = draw_turnout;
  t.press = three_way ? press_three_way : press_turnout;
  return t;
}

// Equipment always takes the CANT check, and `variables` (0..4 in the table) decides how many of
// V1..V4 are checked as variables. Press and release default to null for kinds that only display.
constexpr TileDescriptor equipment(TileKind kind, int8_t variant, int8_t column, int8_t row,
                                   uint8_t exits, bool vertical, int variables, Help help,
                                   Draw draw, PressEntry press = nullptr,
                                   Release release = nullptr) {
  TileDescriptor t = placed(kind, TileFamily::Equipment, FAMILY_EQUIPMENT, variant, column, row);
  t.vertical = vertical;
  t.exits = exits;
  t.rules = variable_rules(kPlace, variables);
  t.help = help;
  t.draw = draw;
  t.press = press;
  // In the table below, only the two occupancy lamps pass a release (release_on_lamp), so only
  // they can end a drag selection.
  t.release = release;
  return t;
}

// Controls keep vertical false and exits 0, and take their rules whole from the caller. There is
// no release parameter, so a release over a control counts as one outside any tile.
constexpr TileDescriptor control(TileKind kind, int8_t variant, int8_t column, int8_t row,
                                 const TileRules& rules, Help help, Draw draw,
                                 PressEntry press = nullptr, PressEntry right_press = nullptr) {
  TileDescriptor t = placed(kind, TileFamily::Control, FAMILY_CONTROL, variant, column, row);
  t.rules = rules;
  t.help = help;
  t.draw = draw;
  t.press = press;
  // In the table, only the route button passes a right-press entry.
  t.right_press = right_press;
  return t;
}

constexpr TileDescriptor empty_cell() {
  // Family FAMILY_EMPTY keeps the empty cell out of the stored-number index, because index_kinds
  // skips that family. The cell still has a palette place, column 1 row 8, and help lines, but no
  // draw.
  TileDescriptor t = placed(TileKind::Empty, TileFamily::None, FAMILY_EMPTY, -1, 1, 8);
  t.help = kEmptyHelp;
  return t;
}

// Off the palette: a family's ground, checks and help, nothing drawn and no press.
constexpr TileDescriptor stray(TileKind kind, TileFamily family, StoredFamily stored,
                               const TileRules& rules, Help help) {
  // Column and row 0 keep strays off the palette. Variant -1 is never used as an index, because
  // strays lie past kTileKinds and index_kinds never reaches them. The strays given {} help show
  // no help lines.
  TileDescriptor t = placed(kind, family, stored, -1, 0, 0);
  t.rules = rules;
  t.help = help;
  return t;
}

// These shorthands keep the table columns narrow: V fills the `vertical` argument, O, N, NO and SO
// fill the exit bits, and a plain 0 means no exits.
constexpr bool V = true;  // an N-S rail
constexpr uint8_t O = kExitO, N = kExitN, NO = kExitNO, SO = kExitSO;

// clang-format off
constexpr TileDescriptor kTiles[] = {
    //    kind                        variant  palette  exits
    track(TileKind::StraightOE,        0,       1, 1,    O),
    track(TileKind::StraightNS,        1,       1, 2,    N, V),
    track(TileKind::DiagonalSoNe,      2,       2, 2,    SO),
    track(TileKind::DiagonalNoSe,      3,       2, 1,    NO),
    track(TileKind::CurveSE,           4,       3, 1,    0),
    track(TileKind::CurveOS,           5,       4, 1,    O),
    track(TileKind::CurveNE,           6,       3, 2,    N),
    track(TileKind::CurveON,           7,       4, 2,    O | N),
    track(TileKind::BentSoE,           8,       5, 1,    SO),
    track(TileKind::BentOSe,           9,       6, 1,    O),
    track(TileKind::BentNoE,           10,      5, 2,    NO),
    track(TileKind::BentONe,           11,      6, 2,    O),
    track(TileKind::NoTrack,           12,      8, 8,    0),
    track(TileKind::BentSoN,           13,      6, 4,    N | SO),
    track(TileKind::BentNSe,           14,      5, 4,    N),
    track(TileKind::BentNoS,           15,      6, 3,    NO),
    track(TileKind::BentSNe,           16,      5, 3,    0),
    track(TileKind::DashedOE,          17,      7, 6,    O),
    track(TileKind::DashedNS,          18,      8, 6,    N, V),

    //      kind                      variant  palette  exits         N-S    three-way
    turnout(TileKind::TurnoutOeNe,     0,       2, 3,    O,            false),
    turnout(TileKind::TurnoutOeSe,     1,       2, 4,    O,            false),
    turnout(TileKind::ThreeWayNeSe,    2,       8, 3,    O,            false, true),
    turnout(TileKind::TurnoutOeNo,     3,       1, 3,    O | NO,       false),
    turnout(TileKind::TurnoutOeSo,     4,       1, 4,    O | SO,       false),
    turnout(TileKind::ThreeWayNoSo,    5,       7, 3,    O | NO | SO,  false, true),
    turnout(TileKind::TurnoutNsNo,     6,       3, 3,    N | NO,       V),
    turnout(TileKind::TurnoutNsNe,     7,       4, 3,    N,            V),
    turnout(TileKind::TurnoutNsSe,     8,       4, 4,    N,            V),
    turnout(TileKind::TurnoutNsSo,     9,       3, 4,    N | SO,       V),

    //        kind                         variant palette exits N-S    V1..V4 help
    equipment(TileKind::OccupancyLampOE,    0,     1, 5,   O,    false, 0, kOccupancyHelp,  draw_occupancy_lamp, press_occupancy_lamp, release_on_lamp),
    equipment(TileKind::OccupancyLampNS,    12,    1, 6,   N,    V,     0, kOccupancyHelp,  draw_occupancy_lamp, press_occupancy_lamp, release_on_lamp),
    equipment(TileKind::UncouplerOE,        1,     7, 7,   O,    false, 1, kUncouplerHelp,  draw_uncoupler),
    equipment(TileKind::UncouplerNS,        18,    8, 7,   N,    V,     1, kUncouplerHelp,  draw_uncoupler),
    equipment(TileKind::CantonInfoOE,       2,     2, 5,   O,    false, 0, kCantonInfoHelp, draw_canton_info, press_siding_information),
    equipment(TileKind::CantonInfoNS,       13,    2, 6,   N,    V,     0, kCantonInfoHelp, draw_canton_info, press_siding_information),
    equipment(TileKind::PassageSensorOE,    3,     3, 5,   O,    false, 1, kSensorHelp,     draw_passage_sensor),
    equipment(TileKind::PassageSensorNS,    14,    3, 6,   N,    V,     1, kSensorHelp,     draw_passage_sensor),
    equipment(TileKind::OccupancyMarkerOE,  4,     4, 5,   O,    false, 1, kUnusedHelp,     draw_occupancy_marker),
    equipment(TileKind::OccupancyMarkerNS,  15,    4, 6,   N,    V,     1, kUnusedHelp,     draw_occupancy_marker),
    equipment(TileKind::ImposedDirectionOE, 5,     5, 5,   O,    false, 0, kImposedHelp,    draw_imposed_direction, press_imposed_direction),
    equipment(TileKind::ImposedDirectionNS, 16,    5, 6,   N,    V,     0, kImposedHelp,    draw_imposed_direction, press_imposed_direction),
    equipment(TileKind::BufferStopE,        6,     8, 4,   O,    false, 1, kBufferHelp,     draw_buffer_stop),
    equipment(TileKind::BufferStopO,        7,     7, 5,   0,    false, 1, kBufferHelp,     draw_buffer_stop),
    equipment(TileKind::BufferStopN,        10,    7, 4,   0,    V,     1, kBufferHelp,     draw_buffer_stop),
    equipment(TileKind::BufferStopS,        11,    8, 5,   N,    V,     1, kBufferHelp,     draw_buffer_stop),
    equipment(TileKind::SignalOE,           9,     6, 5,   O,    false, 4, kSignalHelp,     draw_signal),
    equipment(TileKind::SignalNS,           17,    6, 6,   N,    V,     4, kSignalHelp,     draw_signal),
    equipment(TileKind::Clock,              8,     4, 8,   0,    false, 0, kClockHelp,      draw_clock, press_clock),

    //      kind                    variant palette rules                                   help
    control(TileKind::PushButton,    0,     1, 7,   variable_rules(kNone, 3), kPushHelp,      draw_push_button, press_push_button),
    control(TileKind::Switch,        1,     2, 7,   variable_rules(kNone, 1), kSwitchHelp,    draw_switch, press_switch),
    control(TileKind::RouteButton,   2,     3, 7,   variable_rules(kNone, 4), kRouteHelp,     draw_route_button, press_route, right_press_route),
    control(TileKind::FourLamps,     3,     6, 7,   variable_rules(kNone, 4), kFourLampsHelp, draw_four_lamps),
    control(TileKind::TwoLamps,      5,     5, 7,   variable_rules(kNone, 4), kTwoLampsHelp,  draw_two_lamps),
    control(TileKind::OneLamp,       6,     4, 7,   variable_rules(kNone, 2), kOneLampHelp,   draw_one_lamp),
    control(TileKind::Text,          4,     2, 8,   kNoRules,                 kTextHelp,      draw_text),
    control(TileKind::TextAndValue,  9,     3, 8,   variable_rules(kNone, 1), kTextValueHelp, draw_text_and_value),
    control(TileKind::ScreenJump,    7,     5, 8,   kNoRules,                 kJumpHelp,      draw_screen_jump, press_screen_jump),
    control(TileKind::ServoCommand,  8,     6, 8,   kServoRules,              kServoHelp,     draw_servo_command, press_servo),
    control(TileKind::MultiFunction, 10,    7, 8,   kNoRules,                 kMultiHelp,     draw_multi_function, press_multi_function),

    empty_cell(),

    stray(TileKind::StrayTrack,     TileFamily::Track,     FAMILY_TRACK,     kTrackRules,                kTrackHelp),
    stray(TileKind::StrayTurnout,   TileFamily::Turnout,   FAMILY_TURNOUT,   kTurnoutRules,              kTurnoutHelp),
    stray(TileKind::StrayEquipment, TileFamily::Equipment, FAMILY_EQUIPMENT, variable_rules(kPlace, 0), {}),
    stray(TileKind::StrayControl,   TileFamily::Control,   FAMILY_CONTROL,   kNoRules,                   {}),
    stray(TileKind::Unknown,        TileFamily::None,      FAMILY_EMPTY,     kNoRules,                   {}),
};
// clang-format on

constexpr size_t kTileCount = sizeof kTiles / sizeof kTiles[0];

// Each descriptor must sit at the index of its own kind, strays included, so that
// tile_of(TileKind) can index kTiles directly. A misplaced row fails the static_assert below at
// build time.
constexpr bool in_kind_order() {
  for (size_t i = 0; i < kTileCount; ++i)
    if (static_cast<size_t>(kTiles[i].kind) != i) return false;
  return true;
}
static_assert(in_kind_order());
// The table has 19 track, 10 turnout, 19 equipment and 11 control rows, so Empty lands at index
// 59. The first kTileKinds entries are thus the palette kinds plus Empty, which tile_kinds()
// returns, and the five strays follow them.
static_assert(kTiles[kTileKinds - 1].kind == TileKind::Empty);

// ---- Lookup by the stored numbers ------------------------------------------------------------

constexpr int kStoredFamilies = 4;
// There is one row per stored family, 0 to 3, and one slot per variant. The largest variant any
// palette kind stores is 18 (DashedNS and UncouplerNS), hence 19 slots.
constexpr int kStoredVariants = 19;
using KindIndex = std::array<std::array<TileKind, kStoredVariants>, kStoredFamilies>;

// A stored family's kind for a variant number that names none.
constexpr TileKind kStrays[kStoredFamilies] = {TileKind::StrayTrack, TileKind::StrayTurnout,
                                               TileKind::StrayControl, TileKind::StrayEquipment};

// Every pair of numbers the palette's kinds use, each once; a pair used twice stops the build.
constexpr KindIndex index_kinds() {
  // Every slot of each family row starts as that family's stray. Numbers that no palette kind
  // uses, such as turnout variants 10 to 18, therefore read back as StrayTurnout.
  KindIndex index{};
  for (int f = 0; f < kStoredFamilies; ++f) index[static_cast<size_t>(f)].fill(kStrays[f]);
  // Only the first kTileKinds entries are indexed; the strays after them carry variant -1 and must
  // not be written. The empty cell is skipped by its family.
  for (int i = 0; i < kTileKinds; ++i) {
    const TileDescriptor& t = kTiles[i];
    if (t.stored_family == FAMILY_EMPTY) continue;
    TileKind& slot =
        index[static_cast<size_t>(t.stored_family)][static_cast<size_t>(t.stored_variant)];
    // A slot still holding its stray is free, since no palette kind is a stray. Because kKindIndex
    // is constexpr, reaching the throw makes the constant evaluation fail at compile time; it is
    // never thrown at run time.
    if (slot != kStrays[t.stored_family]) throw "two kinds are stored under the same numbers";
    slot = t.kind;
  }
  return index;
}

// The index is built once, at compile time; tile_of(int, int) only reads it.
constexpr KindIndex kKindIndex = index_kinds();

}  // namespace

// The span stops at kTileKinds, so it holds the palette's kinds and Empty (last, by the
// static_assert) but never a stray.
std::span<const TileDescriptor> tile_kinds() {
  return std::span<const TileDescriptor>(kTiles, kTileKinds);
}

// This relies on in_kind_order(): the entry at a kind's index is that kind's descriptor, for the
// strays and Unknown too.
const TileDescriptor& tile_of(TileKind kind) {
  return kTiles[static_cast<size_t>(kind)];
}

// The family number is checked before the variant. For example, (-1, 7) gives Empty whatever the
// variant, and (4, 0) or (-2, 0) gives Unknown. (1, 25) or (1, -1) gives StrayTurnout through
// kStrays. (1, 12) is in range but unused, so the index also yields StrayTurnout, while (0, 4)
// gives CurveSE.
const TileDescriptor& tile_of(int family, int variant) {
  if (family == FAMILY_EMPTY) return tile_of(TileKind::Empty);
  if (family < 0 || family >= kStoredFamilies) return tile_of(TileKind::Unknown);
  // kStrays is indexed by the stored family number, so its entries must follow FAMILY_TRACK,
  // FAMILY_TURNOUT, FAMILY_CONTROL, FAMILY_EQUIPMENT, that is 0 to 3.
  if (variant < 0 || variant >= kStoredVariants) return tile_of(kStrays[family]);
  return tile_of(kKindIndex[static_cast<size_t>(family)][static_cast<size_t>(variant)]);
}

const TileDescriptor& tile_of(const TcoCell& cell) {
  // Only the family and variant fields decide the kind; the cell's other fields play no part.
  return tile_of(cell.f[CELL_FAMILY], cell.f[CELL_VARIANT]);
}

// Every palette kind reads back as itself through tile_of(cell). Empty writes -1 and -1. A
// family's stray writes that family and -1, which tile_of maps back to the same stray. Unknown
// stores FAMILY_EMPTY, so it reads back as Empty rather than Unknown.
void set_tile_kind(TcoCell& cell, TileKind kind) {
  const TileDescriptor& t = tile_of(kind);
  cell.f[CELL_FAMILY] = t.stored_family;
  cell.f[CELL_VARIANT] = t.stored_variant;
}

// tile_of returns Empty for FAMILY_EMPTY without looking at the variant, so the stale variant left
// here does not change what the cell reads as.
void set_empty_family(TcoCell& cell) {
  cell.f[CELL_FAMILY] = FAMILY_EMPTY;
}

// Only the last two digits of #1 pick the track element; the hundreds, which draw_track turns into
// a bridge, are ignored here. For example, p1 305 gives variant 5, CurveOS. 117 gives 17, past the
// limit, so null, which keeps the dashed kinds out. Any negative p1, -1 included, gives null.
const TileDescriptor* secondary_track(int p1) {
  // 16 is BentSNe's variant, the last track element before the two dashed kinds.
  constexpr int kLastSecondary = 16;
  if (p1 < 0 || p1 % 100 > kLastSecondary) return nullptr;
  // Track variants 0 to 16 all belong to palette kinds, so this lookup always finds a track
  // element, never StrayTrack.
  return &tile_of(FAMILY_TRACK, p1 % 100);
}
