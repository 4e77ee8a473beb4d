// The key help's rows come from the tables the program reads: the driving keys of #train with
// the trains they drive, every screen key of the screen rows, and the window's own keys.
#include "runtime/key_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/text.h"
#include "runtime/screen_table.h"
#include "support/temp_dir.h"
#include "trains/train_config.h"

namespace {

// Writes a config.txt holding only a #train section with the given lines, reads it, and returns
// the help rows built from it.
std::vector<KeyHelpRow> rows_for(TestSystem& t, const std::string& train_lines) {
  t.dir.write("config.txt", "#train\n[\n" + train_lines + "]\n");
  t.sys.minus_switch = true;  // as after start-up's first reading: "-e" is one word
  read_train_section(t.sys);
  return key_help_rows(t.sys);
}

// Matches the keys column exactly, so "0" does not find "0 ou à ou ²". Returns nullptr when no row
// matches.
const KeyHelpRow* find_keys(const std::vector<KeyHelpRow>& rows, const std::string& keys) {
  for (const KeyHelpRow& row : rows)
    if (row.keys == keys) return &row;
  return nullptr;
}

TEST(KeyHelp, DrivingKeysOfEachConfiguration) {
  TestSystem t;
  // "+", "!" and "-" mark the keys for faster, stop and slower. With minus_switch set, "-e" is
  // read as the key e for slower. Configuration 4 drives no train, and configuration 3 drives two.
  const std::vector<KeyHelpRow> rows = rows_for(t,
                                                "train00 : PANORAMA clav0\n"
                                                "train01 : AUTORAIL clav3\n"
                                                "train04 : MARCHAND clav3\n"
                                                "clav_conf_0 : + a ! z -e\n"
                                                "clav_conf_3 : -q ! s + d\n"
                                                "clav_conf_4 : + w ! x -c\n");
  const struct {
    const char* key;
    const char* action;
  } expected[] = {
      {"a", "clav_conf_0, train 0 (PANORAMA) : plus vite"},
      {"z", "clav_conf_0, train 0 (PANORAMA) : arrêt"},
      {"e", "clav_conf_0, train 0 (PANORAMA) : moins vite"},
      {"d", "clav_conf_3, train 1 (AUTORAIL), train 4 (MARCHAND) : plus vite"},
      {"s", "clav_conf_3, train 1 (AUTORAIL), train 4 (MARCHAND) : arrêt"},
      {"q", "clav_conf_3, train 1 (AUTORAIL), train 4 (MARCHAND) : moins vite"},
      {"w", "clav_conf_4, aucun train : plus vite"},
  };
  for (const auto& e : expected) {
    const KeyHelpRow* row = find_keys(rows, e.key);
    ASSERT_NE(row, nullptr) << e.key;
    EXPECT_EQ(row->action, e.action);
  }
  // Configurations 1 and 2 have no key: no row names them.
  for (const KeyHelpRow& row : rows) {
    EXPECT_EQ(row.action.find("clav_conf_1"), std::string::npos) << row.action;
    EXPECT_EQ(row.action.find("clav_conf_2"), std::string::npos) << row.action;
  }
  // The driving keys come first, in the order of the configurations.
  EXPECT_EQ(rows[0].keys, "a");
  EXPECT_EQ(rows[3].keys, "d");
}

// A train naming clav0 is not enough: without a clav_conf_0 line no driving row is made.
TEST(KeyHelp, NoDrivingKeyWithoutConfiguration) {
  TestSystem t;
  const std::vector<KeyHelpRow> rows = rows_for(t, "train00 : PANORAMA clav0\n");
  for (const KeyHelpRow& row : rows) EXPECT_EQ(row.action.find("clav_conf"), std::string::npos);
}

// Every key of every page of the screen rows is listed with the screen it shows.
TEST(KeyHelp, EveryScreenKeyOfTheRows) {
  TestSystem t;
  const std::vector<KeyHelpRow> rows = rows_for(t, "");
  std::set<std::string> listed;
  for (const KeyHelpRow& row : rows) {
    if (row.action.rfind("affiche ", 0) != 0) continue;
    size_t start = 0;
    // Splits a keys column such as "0 ou à ou ²" into 0, à and ².
    for (size_t end; (end = row.keys.find(" ou ", start)) != std::string::npos; start = end + 4)
      listed.insert(row.keys.substr(start, end - start));
    listed.insert(row.keys.substr(start));
  }
  size_t keys = 0;
  for (const ScreenRow* row : screen_rows()) {
    for (const ScreenPage& page : row->pages) {
      for (int32_t key : page.keys) {
        if (key == 0) continue;
        ++keys;
        // Screen keys are stored as single Windows-1252 bytes, so each is turned into UTF-8 before
        // it is compared with the help text. A key of 0 marks an empty slot.
        EXPECT_TRUE(listed.count(cp1252_to_utf8(std::string(1, static_cast<char>(key)))))
            << "key " << key;
      }
    }
  }
  // Equal counts mean the help lists no key that the rows lack. This holds only while no key
  // appears twice in the rows, as the screen table test requires.
  EXPECT_EQ(listed.size(), keys);
  const KeyHelpRow* panel0 = find_keys(rows, "0 ou à ou ²");
  ASSERT_NE(panel0, nullptr);
  EXPECT_EQ(panel0->action, "affiche TCO 0");
  const KeyHelpRow* trains = find_keys(rows, "8 ou _");
  ASSERT_NE(trains, nullptr);
  EXPECT_EQ(trains->action, "affiche Caractéristiques des Trains");
  const KeyHelpRow* clock = find_keys(rows, "9 ou ç");
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->action, "affiche Horloge - Liste");
}

TEST(KeyHelp, TheWindowsOwnKeys) {
  TestSystem t;
  const std::vector<KeyHelpRow> rows = rows_for(t, "");
  for (const char* key : {"Échap", "+", "Ctrl+Z", "Retour arrière", "Ctrl+plus", "Ctrl+moins",
                          "Ctrl+0", "F1", "F2"}) {
    const KeyHelpRow* row = find_keys(rows, key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_FALSE(row->action.empty()) << key;
  }
}

}  // namespace
