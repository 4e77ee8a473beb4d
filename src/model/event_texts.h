// The names an event's text gives what it concerns, as the operator knows them from the screens
// ("train 1 (AUTORAIL)", "déplacement 0 (Vers_le_garage)"), and the events several engines post.
#pragma once

#include <string>

struct System;

// "train N (NAME)", or "train N" while the entry has no name; wagon entries alike.
std::string train_label(const System& sys, int train);
// "déplacement N (NAME)", or "déplacement N" without a name.
std::string movement_label(const System& sys, int n);
// "itinéraire N (NAME)", or "itinéraire N" without a name.
std::string route_label(const System& sys, int n);
// "canton N", or "garage G" for a siding's number (1000 + G) where a canton is expected.
std::string place_label(int canton);

// Siding g isolated with the train parked in it, or connected with the train back on its canton
// (the siding engine and the movements that park a train or take it out both say it).
void post_siding_isolated(System& sys, int g, int train);
void post_siding_connected(System& sys, int g, int train);
