// The names events give trains, movements, routes and places, and the sidings' events.
#include "model/event_texts.h"

#include "core/text.h"
#include "model/event_stream.h"
#include "model/system.h"

namespace {

// "WHAT N (NAME)", the name without its trailing blanks; "WHAT N" when it is blank.
std::string labelled(const char* what, int n, std::string_view name) {
  // npos for an empty or all-blank name, which gives the bare "WHAT N". For "AUTORAIL  ", end is
  // 7, so the result is "train 1 (AUTORAIL)".
  const size_t end = name.find_last_not_of(' ');
  std::string text = std::string(what) + " " + std::to_string(n);
  if (end == std::string_view::npos) return text;
  return text + " (" + std::string(name.substr(0, end + 1)) + ")";
}

}  // namespace

std::string train_label(const System& sys, int train) {
  // Out-of-range numbers are labelled without reading any name table, which avoids an index past
  // the arrays.
  if (train < 0 || train >= kTrainEntries) return labelled("train", train, "");
  // Train and route names are stored in Windows-1252 and converted to UTF-8 for the event text,
  // while movement names are passed as stored.
  return labelled("train", train, cp1252_to_utf8(sys.trains.name[static_cast<size_t>(train)]));
}

std::string movement_label(const System& sys, int n) {
  if (n < 0 || n >= kMovements) return labelled("déplacement", n, "");
  return labelled("déplacement", n, sys.depl.name[static_cast<size_t>(n)]);
}

std::string route_label(const System& sys, int n) {
  if (n < 0 || n >= kRoutes) return labelled("itinéraire", n, "");
  return labelled("itinéraire", n, cp1252_to_utf8(sys.iti.name[static_cast<size_t>(n)]));
}

std::string place_label(int canton) {
  // Numbers from kSidingCanton up name a siding, so 1003 becomes "garage 3".
  if (canton >= kSidingCanton) return "garage " + std::to_string(canton - kSidingCanton);
  return "canton " + std::to_string(canton);
}

void post_siding_isolated(System& sys, int g, int train) {
  post_event(sys, EventKind::SidingIsolated, train, g,
             "garage " + std::to_string(g) + " isolé avec le " + train_label(sys, train));
}

void post_siding_connected(System& sys, int g, int train) {
  std::string text = "garage " + std::to_string(g) + " connecté";
  // The return clause reads trains and ass_canton, so it is added only when both indices are in
  // range; otherwise the text is just "garage G connecté".
  if (train >= 0 && train < kTrainEntries && g >= 0 && g < kSidings)
    text += " : le " + train_label(sys, train) + " revient sur le " +
            place_label(sys.garage.ass_canton[static_cast<size_t>(g)]);
  post_event(sys, EventKind::SidingConnected, train, g, text);
}
