// The screen table gathered from the rows: every screen number, menu command and key belongs
// to one page of one row, a row is found by each of them, and the menu bar shows their texts.
#include "runtime/screen_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/menu.h"

namespace {

TEST(ScreenTable, NoNumberMenuCommandOrKeyInTwoRows) {
  std::map<int, int> screens, menus, keys;  // each value's row
  for (const ScreenRow* row : screen_rows()) {
    SCOPED_TRACE(row->id);
    ASSERT_FALSE(row->pages.empty());
    EXPECT_EQ(row->pages[0].screen, row->id);  // a row is named by its first page
    for (const ScreenPage& page : row->pages) {
      EXPECT_TRUE(screens.emplace(page.screen, row->id).second) << "screen " << page.screen;
      if (page.menu_id != 0) {
        EXPECT_TRUE(menus.emplace(page.menu_id, row->id).second) << "menu " << page.menu_id;
      }
      for (int32_t key : page.keys) {
        if (key == 0) continue;
        EXPECT_TRUE(keys.emplace(key, row->id).second) << "key " << key;
      }
    }
  }
  EXPECT_EQ(screens.size(), static_cast<size_t>(kLastScreen + 1));  // 0..60, each shown once
  for (const auto& [screen, row] : screens) {
    const ScreenView view = find_screen(screen);
    ASSERT_NE(view.row, nullptr) << screen;
    EXPECT_EQ(view.row->id, row);
    EXPECT_EQ(view.row->pages[static_cast<size_t>(view.page)].screen, screen);
  }
  for (const auto& [menu, row] : menus) EXPECT_EQ(find_screen(menu_screen(menu)).row->id, row);
  for (const auto& [key, row] : keys) EXPECT_EQ(find_screen(key_screen(key)).row->id, row);
}

// The menu bar lists every page that has a menu text, under that text; a command without one
// stays out of the bar.
TEST(ScreenTable, MenuBarShowsEveryPageWithAMenuText) {
  std::map<int, std::string> shown;
  for (const MenuBarEntry& entry : menu_bar()) {
    for (const MenuItem& item : entry.items) {
      if (item.id == 0) continue;
      ASSERT_NE(item.text, nullptr) << item.id;
      shown[item.id] = item.text;
    }
  }
  for (const ScreenRow* row : screen_rows()) {
    for (const ScreenPage& page : row->pages) {
      SCOPED_TRACE(page.screen);
      if (page.menu_text) {
        EXPECT_EQ(shown[page.menu_id], page.menu_text);
      } else {
        EXPECT_EQ(shown.count(page.menu_id), 0u);
      }
    }
  }
}

}  // namespace
