// The operator's controls of the model clock (time, speed, run, stop, initialisation, cleaning
// mode, jump to an action), of the timetable actions (inhibit), of the external actions (run
// one) and of the vibrator (monitoring, times). Each check changes nothing; each action runs its
// check, then acts.
#pragma once

#include <cstdint>
#include <span>

#include "model/command.h"

// What the clock screen's grid sets: day 0..6, hour 0..23, minute 0..59, tic_par_min 1..10000.
enum class ClockField { Day, Hour, Minute, TicParMin };

CommandResult clock_set_check(const System& sys, ClockField field, int value);
// A new speed never has the minute in progress evaluated twice: a countdown that would meet
// the evaluation point of the new speed again is moved just past it.
CommandResult clock_set(System& sys, ClockField field, int value);
// The grid's buttons: the value moves by `step`, kept within its range (no carry from the
// minute to the hour).
CommandResult clock_step(System& sys, ClockField field, int step);

CommandResult clock_run(System& sys);
CommandResult clock_stop(System& sys);
// The clock screen's "Etat horloge" and the panels' clock block.
CommandResult clock_toggle_running(System& sys);
// Back to the start time with a whole minute to go; every timetable action idle and no longer
// inhibited; every movement under way stopped.
CommandResult clock_init(System& sys);
// Cleaning mode on runs the clock from the start time with its first minute due at once, only
// the cleaning actions firing; off stops it. Both initialise the clock first.
CommandResult clock_cleaning_check(const System& sys, int on);
CommandResult clock_cleaning(System& sys, int on);
CommandResult clock_toggle_cleaning(System& sys);
// "Départ" of a timetable action: the clock runs from one minute before the action, on a day
// where it fires, so that it fires at the next minute change.
CommandResult clock_jump_check(const System& sys, int action);
CommandResult clock_jump(System& sys, int action);

// An inhibited action is skipped and no longer holds the clock; when its block condition is the
// start of the movement it launches, that movement is stopped too.
CommandResult horo_inhibit_check(const System& sys, int action, int inhibited);
CommandResult horo_inhibit(System& sys, int action, int inhibited);
// The timetable list's "Inh" column.
CommandResult horo_toggle_inhibit(System& sys, int action);
// The movement whose start request (depl_start_run_) is bus variable `var`, or -1.
int movement_started_by(int32_t var);

// Runs external action n at the next tick; refused when #exe gives it no text.
CommandResult exe_start_check(const System& sys, int n);
CommandResult exe_start(System& sys, int n);

// Detection-fault monitoring on or off ("DÉMARRER", "ARRÊTER", the "EN MARCHE" box).
CommandResult vib_start(System& sys);
CommandResult vib_stop(System& sys);
CommandResult vib_toggle(System& sys);
// The ticks of fault before the vibrator starts, and without fault before it stops (0 or more).
CommandResult vib_set_time_before_check(const System& sys, int ticks);
CommandResult vib_set_time_before(System& sys, int ticks);
CommandResult vib_set_time_after_check(const System& sys, int ticks);
CommandResult vib_set_time_after(System& sys, int ticks);

std::span<const CommandRow> clock_command_rows();
