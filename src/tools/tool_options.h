// The command-line options of the tools (zir-sim, zir-cards): one table per tool gives both the
// parser and the usage text, so that the usage lists every option the tool takes.
#pragma once

#include <cstring>
#include <ostream>
#include <span>

// One line of a usage text: the name and its arguments, then what it does on a line of its own.
inline void write_usage_entry(std::ostream& out, const char* name, const char* arguments,
                              const char* meaning) {
  out << "  " << name << (*arguments ? " " : "") << arguments << "\n      " << meaning << '\n';
}

template <class Options>
struct ToolOption {
  const char* name;      // "--dir"
  const char* argument;  // "DIR"; empty for an option without a value
  const char* meaning;
  bool (*take)(Options& options, const char* value);  // value is null without an argument
};

enum class OptionTaken { Yes, Refused, NotAnOption };

// Takes argv[i], and its value after it, when it names an option of the table: Refused when the
// value is missing or wrong.
template <class Options>
OptionTaken take_option(std::span<const ToolOption<Options>> table, int argc, char** argv, int& i,
                        Options& options) {
  for (const ToolOption<Options>& o : table) {
    if (std::strcmp(argv[i], o.name) != 0) continue;
    if (*o.argument == '\0')
      return o.take(options, nullptr) ? OptionTaken::Yes : OptionTaken::Refused;
    if (i + 1 >= argc) return OptionTaken::Refused;
    return o.take(options, argv[++i]) ? OptionTaken::Yes : OptionTaken::Refused;
  }
  return OptionTaken::NotAnOption;
}

template <class Options>
void write_options(std::ostream& out, std::span<const ToolOption<Options>> table) {
  out << "Options :\n";
  for (const ToolOption<Options>& o : table) write_usage_entry(out, o.name, o.argument, o.meaning);
  write_usage_entry(out, "--help", "", "cette aide");
}

// --help or -h.
inline bool is_help_option(const char* arg) {
  return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}
