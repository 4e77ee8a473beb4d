// What the window says around the screens: its title and the menu-bar entry of the screen in
// view, the line over an empty panel, the status line (last event, model clock, card link) and
// the journal's lines. The window only shows these texts; they are made here, free of any
// toolkit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct System;
struct EventRecord;

// The name of a screen for the operator: "TCO 3", or its page's menu text without the key it
// names ("Aiguillages 00 - 29"); a page with no menu text of its own is its row's first page
// name followed by its page number. Empty for a number no row shows.
std::string screen_name(int screen);
// "ZIR - <layout folder> - <screen name>".
std::string window_title(const System& sys, std::string_view layout_name);
// True when menu command `menu_id` shows a panel: its menu-bar entry is marked while that panel
// is in view.
bool menu_shows_panel(int menu_id);
// True when menu command `menu_id` shows the screen in view.
bool menu_shows_screen_in_view(const System& sys, int menu_id);

// The grey line shown over a panel in view that holds no tile, with no panel window open; the
// same for every panel (the title names it). Empty otherwise.
std::string empty_panel_hint(const System& sys);

// An event's text, always valid UTF-8: bytes that are not (a name read from a file) are taken
// as Windows-1252, as the screens draw them.
std::string event_text(const EventRecord& e);
// "lundi 05:12": the model time an event was posted at.
std::string event_time_text(const EventRecord& e);
// One event as the journal copies it: "lundi 05:12  tic 1234  <text>".
std::string journal_line(const EventRecord& e);

// The status line: the last event ("05:12  <text>"), the model clock ("Horloge : lundi 05:12",
// with "arrêtée" or "bloquée") and the card link ("Cartes 0, 1 sur COM1", the cards whose link
// is lost, or "Sans carte").
std::string status_event_text(const System& sys);
std::string status_clock_text(const System& sys);
std::string status_link_text(const System& sys);

// A train the journal can be filtered on: its entry number and its label.
struct TrainChoice {
  int train;
  std::string label;
};
// Every train and wagon entry that has a name.
std::vector<TrainChoice> journal_train_choices(const System& sys);
