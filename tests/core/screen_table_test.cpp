// The screen table gathered from the rows: every screen number, menu command and key belongs
// to one page of one row, and a row is found by each of them.
#include "runtime/screen_table.h"

#include <gtest/gtest.h>

#include <map>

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

}  // namespace
