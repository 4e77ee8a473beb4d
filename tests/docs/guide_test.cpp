// The French user's guide names only what exists: its menu entries are menu texts of the bar,
// its keys are keys the window takes, its config.txt and virtual_layout.txt examples read
// without an error (and its wrong example gives the box it shows), the program's messages it quotes
// are the program's texts, and the files and images it names exist or are files the program writes.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "core/text.h"
#include "runtime/menu.h"
#include "runtime/screen_table.h"
#include "runtime/startup.h"
#include "support/temp_dir.h"
#include "tools/cards/emu/layout_track.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZIR_SOURCE_DIR;

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool blank(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// Every run of white space as one blank.
std::string collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!blank(c)) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

// Every number as one mark, and every printf conversion of a number too: a message quoted with
// its numbers filled in matches its format.
std::string numbers_marked(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t end = i;
    if (text[i] == '%') {
      end = text.find_first_not_of("0123456789", i + 1);
      if (end == std::string::npos || text[end] != 'd') end = i;
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      end = text.find_first_not_of("0123456789", i) - 1;
    }
    if (end == i && !std::isdigit(static_cast<unsigned char>(text[i]))) {
      out += text[i];
    } else {
      out += '#';
      i = end;
    }
  }
  return out;
}

// The string literals of a source file, joined as the compiler joins adjacent ones ("a" "b" is
// "ab"), one a line, with the line breaks inside them (\n) read as blanks. Comments and
// character literals are passed over.
std::string literals_of(const std::string& code) {
  std::string out;
  size_t i = 0;
  const auto skip_to = [&](std::string_view end) {
    const size_t at = code.find(end, i);
    i = at == std::string::npos ? code.size() : at + end.size();
  };
  while (i < code.size()) {
    if (code.compare(i, 2, "//") == 0) {
      skip_to("\n");
    } else if (code.compare(i, 2, "/*") == 0) {
      skip_to("*/");
    } else if (code[i] == '\'') {
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
      ++i;
    } else if (code[i] == '"') {
      for (++i; i < code.size(); ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) {
          ++i;
          out += code[i] == 'n' || code[i] == 't' ? ' ' : code[i];
        } else if (code[i] != '"') {
          out += code[i];
        } else {
          size_t next = i + 1;
          while (next < code.size() && blank(code[next])) ++next;
          if (next >= code.size() || code[next] != '"') break;
          i = next;  // the next literal goes on this one
        }
      }
      out += '\n';
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

struct CodeBlock {
  std::string kind;  // the word after the opening fence
  std::string text;
};

// The guide split into its fenced blocks and the prose around them.
struct Guide {
  std::string prose;
  std::vector<CodeBlock> blocks;
};

Guide read_guide() {
  Guide guide;
  std::ifstream file(kSource / "docs" / "guide.md");
  CodeBlock* block = nullptr;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("```")) {
      if (block != nullptr) {
        block = nullptr;
      } else {
        block = &guide.blocks.emplace_back(CodeBlock{line.substr(3), {}});
      }
    } else if (block != nullptr) {
      block->text += line + '\n';
    } else {
      guide.prose += line + '\n';
    }
  }
  return guide;
}

// The first group of every match of `pattern` in `text`.
std::vector<std::string> captures(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back((*it)[1].str());
  return found;
}

// The prose without its inline code: a quote or a key inside `...` is an example, not a name.
std::string prose_without_code(const Guide& guide) {
  return std::regex_replace(guide.prose, std::regex("`[^`]*`"), "");
}

// The menu bar's labels and entries, without their outer blanks and with their inner runs of
// blanks as one (a quote may be wrapped over two lines of the guide).
std::set<std::string> menu_texts() {
  std::set<std::string> texts;
  for (const MenuBarEntry& entry : menu_bar()) {
    texts.insert(trimmed(collapsed(entry.label)));
    for (const MenuItem& item : entry.items)
      if (item.text != nullptr) texts.insert(trimmed(collapsed(item.text)));
  }
  return texts;
}

// Each source file of the program, with its string literals joined as the compiler joins them
// and its line breaks written \n read as blanks; numbers and printf conversions are one mark,
// so that a message quoted with its numbers filled in is found.
std::string program_texts() {
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    all += literals_of(read_file(entry.path()));
  }
  return numbers_marked(collapsed(all));
}

// The files the program, its scripts and its build name.
std::string tree_texts() {
  std::string all = read_file(kSource / "CMakeLists.txt") + read_file(kSource / "Makefile");
  for (const char* folder : {"src", "scripts"})
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder))
      if (entry.is_regular_file()) all += read_file(entry.path());
  return all;
}

// A file the guide names: one in the source tree, or one whose name the program or its build
// writes (a name plus a suffix the program adds, such as ".bad", counts).
bool named_file_exists(const std::string& name, const std::string& tree) {
  if (fs::exists(kSource / name) || tree.find(name) != std::string::npos) return true;
  const std::string leaf = fs::path(name).filename().string();
  if (leaf != name && named_file_exists(leaf, tree)) return true;
  const std::string ext = fs::path(name).extension().string();
  return !ext.empty() && ext != name && tree.find(ext) != std::string::npos &&
         named_file_exists(name.substr(0, name.size() - ext.size()), tree);
}

// Starts ZIR on a config.txt of the guide without cards; the boxes it showed, and whether the
// configuration was refused.
struct Reading {
  std::vector<RecordedBox> boxes;
  bool refused = false;
  bool logged = false;
  std::set<int32_t> driving_keys;
};

Reading read_config(const std::string& text) {
  TestSystem t;
  t.dir.write("config.txt", text);
  Reading reading;
  try {
    startup_before_window(t.sys);
    startup_window_create(t.sys);
  } catch (const FatalConfigError&) {
    reading.refused = true;
  }
  reading.boxes = t.host.boxes;
  reading.logged = fs::exists(t.dir.path() / "Train_ZIR_log.txt");
  for (const auto* keys : {&t.sys.trains.plus_key, &t.sys.trains.stop_key, &t.sys.trains.minus_key})
    for (int32_t key : *keys)
      if (key != 0) reading.driving_keys.insert(key);
  return reading;
}

TEST(Guide, EveryQuotedMenuEntryIsInTheMenuBar) {
  const Guide guide = read_guide();
  const std::set<std::string> menu = menu_texts();
  const std::vector<std::string> quoted = captures(prose_without_code(guide), "\"([^\"]+)\"");
  EXPECT_GE(quoted.size(), 20u);
  for (const std::string& text : quoted)
    EXPECT_TRUE(menu.contains(collapsed(text))) << "not a menu entry: \"" << text << "\"";
}

TEST(Guide, ConfigExamplesReadWithoutError) {
  const Guide guide = read_guide();
  int examples = 0;
  for (const CodeBlock& block : guide.blocks) {
    if (block.kind != "config") continue;
    ++examples;
    const Reading reading = read_config(block.text);
    EXPECT_FALSE(reading.refused) << block.text;
    EXPECT_FALSE(reading.logged) << block.text;
    // No card answers here: the card search's warning is the only box.
    ASSERT_EQ(reading.boxes.size(), 1u) << block.text << reading.boxes.back().text;
    EXPECT_EQ(reading.boxes[0].title, "ZIR - Avertissement");
  }
  EXPECT_GE(examples, 12);
}

// The virtual layout's example, beside a config.txt made of all the guide's examples.
TEST(Guide, VirtualLayoutExampleReads) {
  const Guide guide = read_guide();
  TempDir dir;
  std::string config;
  for (const CodeBlock& block : guide.blocks)
    if (block.kind == "config") config += block.text;
  dir.write("config.txt", config);
  int examples = 0;
  for (const CodeBlock& block : guide.blocks) {
    if (block.kind != "virtual_layout") continue;
    ++examples;
    dir.write("virtual_layout.txt", block.text);
    LayoutTrack track;
    std::string error;
    EXPECT_TRUE(read_layout_track(dir.path(), track, error)) << error;
  }
  EXPECT_GE(examples, 1);
}

TEST(Guide, WrongExampleShowsTheBoxItQuotes) {
  const Guide guide = read_guide();
  int pairs = 0;
  for (size_t k = 0; k + 1 < guide.blocks.size(); ++k) {
    if (guide.blocks[k].kind != "config-erreur") continue;
    ASSERT_EQ(guide.blocks[k + 1].kind, "boite");
    const Reading reading = read_config(guide.blocks[k].text);
    EXPECT_TRUE(reading.refused);
    ASSERT_FALSE(reading.boxes.empty());
    std::string shown = guide.blocks[k + 1].text;
    shown.pop_back();  // the block's last line break
    EXPECT_EQ(reading.boxes.back().text, shown);
    ++pairs;
  }
  EXPECT_GE(pairs, 1);
}

TEST(Guide, EveryKeyIsTakenByTheWindow) {
  const Guide guide = read_guide();
  std::set<int32_t> driving;
  for (const CodeBlock& block : guide.blocks)
    if (block.kind == "config") driving.merge(read_config(block.text).driving_keys);
  // Keys with a name: the window's own (the zoom keys among them), GTK's menu key, the
  // terminal's interrupt, and the keys a menu entry names in its text ("Journal des événements
  // (F2)").
  std::set<std::string> named = {"Échap",  "Entrée",    "Retour arrière", "Ctrl+Z", "F10",
                                 "Ctrl+C", "Ctrl+plus", "Ctrl+moins",     "Ctrl+0"};
  for (const std::string& text : menu_texts())
    for (const std::string& key : captures(text, "\\(([^ ()']+)\\)")) named.insert(key);
  const std::vector<std::string> keys = captures(guide.prose, "<kbd>([^<]+)</kbd>");
  EXPECT_GE(keys.size(), 15u);
  for (const std::string& key : keys) {
    std::string byte;
    if (utf8_to_cp1252(key, byte) && byte.size() == 1) {
      const int32_t ch = static_cast<unsigned char>(byte[0]);
      EXPECT_TRUE(key_screen(ch) >= 0 || ch == '+' || driving.contains(ch))
          << "no screen and no train for the key " << key;
    } else {
      EXPECT_TRUE(named.contains(key)) << "unknown key " << key;
    }
  }
}

TEST(Guide, QuotedMessagesAreTheProgramsTexts) {
  const Guide guide = read_guide();
  const std::string program = program_texts();
  const std::vector<std::string> quoted = captures(guide.prose, "« ((?:(?!»)[\\s\\S])+) »");
  EXPECT_GE(quoted.size(), 10u);
  for (std::string text : quoted) {
    if (text.ends_with(" ...")) text.resize(text.size() - 4);  // the start of a longer text
    EXPECT_NE(program.find(numbers_marked(collapsed(text))), std::string::npos)
        << "not a text of the program: « " << text << " »";
  }
}

TEST(Guide, EveryFileAndImageExists) {
  const Guide guide = read_guide();
  const std::string tree = tree_texts();
  int files = 0;
  for (const std::string& name : captures(guide.prose, "`([^` ]*(?:/|\\.[A-Za-z]{2,})[^` ]*)`")) {
    if (name.starts_with("-")) continue;  // an option
    ++files;
    EXPECT_TRUE(named_file_exists(name, tree)) << "no such file: " << name;
  }
  EXPECT_GE(files, 8);
  const std::vector<std::string> images = captures(guide.prose, R"(!\[[^\]]*\]\(([^)]+)\))");
  EXPECT_GE(images.size(), 3u);
  for (const std::string& image : images)
    EXPECT_TRUE(fs::is_regular_file(kSource / "docs" / image)) << "no such image: " << image;
}

}  // namespace
