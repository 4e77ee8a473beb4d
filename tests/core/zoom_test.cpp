// The zoom without a window: every device pixel shows the screen pixel under its centre, a
// pointer anywhere on a device pixel reaches that same screen pixel, no line of the picture
// vanishes, the steps between zooms, the default zoom, and the remembered setting.
#include "runtime/zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/menu.h"

namespace {

struct ScaleCase {
  const char* name;
  ZoomScale scale;
  int device_scale;  // the desktop's own scale the zoom multiplies
};

// Every listed zoom at desktop scales 1, 2 and 3, and "fit to window" scales that share no
// factor with the screen's size.
std::vector<ScaleCase> scale_cases() {
  std::vector<ScaleCase> cases;
  for (int device_scale : {1, 2, 3}) {
    for (const ZoomRow& row : zoom_rows()) {
      if (row.level == ZoomLevel::Fit) continue;
      cases.push_back({row.menu_text, listed_scale(row.level, device_scale), device_scale});
    }
  }
  cases.push_back({"fit 1366/1100", fit_scale(1366, 1000, 1100, 700), 1});
  cases.push_back({"fit 1917/801 at scale 2", fit_scale(1917, 3000, 801, 701), 2});
  cases.push_back({"fit 1.0", fit_scale(800, 700, 800, 700), 1});
  return cases;
}

constexpr int kDevicePixels = 2600;  // more than the widest screen at 200 % and scale 1

TEST(Zoom, EveryDevicePixelShowsTheScreenPixelUnderItsCentre) {
  for (const ScaleCase& c : scale_cases()) {
    SCOPED_TRACE(c.name);
    const double factor = static_cast<double>(c.scale.device) / static_cast<double>(c.scale.screen);
    for (int i = 0; i < kDevicePixels; ++i) {
      ASSERT_EQ(screen_pixel(c.scale, i), static_cast<int>(std::floor((i + 0.5) / factor)))
          << "device pixel " << i;
    }
  }
}

TEST(Zoom, EveryScreenPixelKeepsARunOfDevicePixelsAsWideAsTheZoomAllows) {
  for (const ScaleCase& c : scale_cases()) {
    SCOPED_TRACE(c.name);
    const double factor = static_cast<double>(c.scale.device) / static_cast<double>(c.scale.screen);
    const int last = screen_pixel(c.scale, kDevicePixels - 1);
    int run_start = 0;
    for (int u = 0; u < last; ++u) {
      // The run of screen pixel u starts where the one before ended, and each of its device
      // pixels shows u: no screen pixel is skipped, none is shown twice apart.
      ASSERT_EQ(first_device_pixel(c.scale, u), run_start) << "screen pixel " << u;
      const int run_end = first_device_pixel(c.scale, u + 1);
      for (int i = run_start; i < run_end; ++i) ASSERT_EQ(screen_pixel(c.scale, i), u);
      const int width = run_end - run_start;
      ASSERT_GE(width, static_cast<int>(std::floor(factor))) << "screen pixel " << u;
      ASSERT_LE(width, static_cast<int>(std::ceil(factor))) << "screen pixel " << u;
      run_start = run_end;
    }
    EXPECT_EQ(screen_pixels_shown(c.scale, kDevicePixels), last + 1);
  }
}

TEST(Zoom, APointerAnywhereOnADevicePixelReachesTheScreenPixelItShows) {
  for (const ScaleCase& c : scale_cases()) {
    SCOPED_TRACE(c.name);
    const double unit = 1.0 / c.device_scale;  // one device pixel in window units
    for (int i = 0; i < kDevicePixels; ++i) {
      const int shown = screen_pixel(c.scale, i);
      for (double within : {0.0, 0.25, 0.5, 0.99}) {
        ASSERT_EQ(screen_position(c.scale, c.device_scale, (i + within) * unit), shown)
            << "device pixel " << i << " + " << within;
      }
    }
    // Left of or above the area is outside it, never its first pixel.
    EXPECT_LT(screen_position(c.scale, c.device_scale, -0.5), 0);
  }
}

TEST(Zoom, AClickOnAPanelCellAtTwoHundredPercentLandsInThatCell) {
  // A 40-pixel cell (5, 3) drawn at 200 % on a desktop at scale 1 and 2: a click anywhere on
  // its picture reaches the cell, a click just beside it does not.
  for (int device_scale : {1, 2}) {
    const ZoomScale scale = listed_scale(ZoomLevel::Percent200, device_scale);
    for (double x : {400.0, 410.5, 479.9}) {
      EXPECT_EQ(screen_position(scale, device_scale, x) / 40, 5) << x;
    }
    EXPECT_EQ(screen_position(scale, device_scale, 399.9) / 40, 4);
    EXPECT_EQ(screen_position(scale, device_scale, 480.0) / 40, 6);
    EXPECT_EQ(screen_position(scale, device_scale, 240.0) / 40, 3);
  }
}

TEST(Zoom, TheScaledPictureShowsUnderThePointerThePixelTheClickReaches) {
  constexpr int kWidth = 37, kHeight = 23;
  constexpr uint32_t kBackground = 0xC0C0C0;
  std::vector<uint32_t> picture(kWidth * kHeight);
  for (size_t k = 0; k < picture.size(); ++k) picture[k] = static_cast<uint32_t>(k);
  const ScreenPicture screen{picture.data(), kWidth, kHeight, kWidth};
  for (const ScaleCase& c : scale_cases()) {
    SCOPED_TRACE(c.name);
    const int w = first_device_pixel(c.scale, kWidth) + 7;  // the area goes beyond the picture
    const int h = first_device_pixel(c.scale, kHeight) + 5;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0xDEAD);
    scale_picture(screen, {out.data(), 0, 0, w, h, w}, c.scale, kBackground);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int sx = screen_position(c.scale, c.device_scale, (x + 0.5) / c.device_scale);
        const int sy = screen_position(c.scale, c.device_scale, (y + 0.5) / c.device_scale);
        const uint32_t expected = sx < kWidth && sy < kHeight
                                      ? picture[static_cast<size_t>(sy * kWidth + sx)]
                                      : kBackground;
        ASSERT_EQ(out[static_cast<size_t>(y * w + x)], expected) << x << ", " << y;
      }
    }
  }
}

TEST(Zoom, APartOfTheDeviceImageGetsThePixelsOfTheWholeImageThere) {
  // The window redraws only the rectangles that changed: a part drawn alone, beginning inside
  // a run of device pixels, must match the whole image at its place.
  constexpr int kWidth = 29, kHeight = 17, kDevice = 60;
  std::vector<uint32_t> picture(kWidth * kHeight);
  for (size_t k = 0; k < picture.size(); ++k) picture[k] = static_cast<uint32_t>(k * 7 + 1);
  const ScreenPicture screen{picture.data(), kWidth, kHeight, kWidth};
  const ZoomScale scale = listed_scale(ZoomLevel::Percent150, 1);
  std::vector<uint32_t> whole(kDevice * kDevice);
  scale_picture(screen, {whole.data(), 0, 0, kDevice, kDevice, kDevice}, scale, 0);
  constexpr int kLeft = 13, kTop = 4, kW = 47, kH = 31, kStride = 50;
  std::vector<uint32_t> part(kStride * kH, 0xDEAD);
  scale_picture(screen, {part.data(), kLeft, kTop, kW, kH, kStride}, scale, 0);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kStride; ++x) {
      const uint32_t expected =
          x < kW ? whole[static_cast<size_t>((y + kTop) * kDevice + x + kLeft)] : 0xDEAD;
      ASSERT_EQ(part[static_cast<size_t>(y * kStride + x)], expected) << x << ", " << y;
    }
  }
}

TEST(Zoom, FitToWindowTakesTheSmallerRatioAndNeverShrinks) {
  struct Case {
    int dw, dh, sw, sh;
    int64_t device, screen;
  };
  const Case cases[] = {
      {2200, 2000, 1100, 700, 2200, 1100},  // the width limits
      {3000, 1400, 1100, 700, 1400, 700},   // the height limits
      {1100, 700, 1100, 700, 1, 1},         // exactly the screen: one to one
      {900, 600, 1100, 700, 1, 1},          // smaller than the screen: one to one
      {0, 700, 1100, 700, 1, 1},            // no area yet
  };
  for (const Case& c : cases) {
    const ZoomScale s = fit_scale(c.dw, c.dh, c.sw, c.sh);
    EXPECT_EQ(s.device * c.screen, s.screen * c.device) << c.dw << 'x' << c.dh;
  }
}

TEST(Zoom, StepsGoToTheNextListedZoomFromWhatIsShown) {
  struct Case {
    ZoomLevel now;
    ZoomScale shown;
    int device_scale;
    int direction;
    ZoomLevel expected;
  };
  using enum ZoomLevel;
  const Case cases[] = {
      {Percent100, {100, 100}, 1, 1, Percent125},
      {Percent125, {125, 100}, 1, 1, Percent150},
      {Percent150, {150, 100}, 1, 1, Percent200},
      {Percent200, {200, 100}, 1, 1, Percent200},
      {Percent200, {200, 100}, 1, -1, Percent150},
      {Percent125, {125, 100}, 1, -1, Percent100},
      {Percent100, {100, 100}, 1, -1, Percent100},
      {Percent150, {300, 100}, 2, 1, Percent200},
      {Percent150, {300, 100}, 2, -1, Percent125},
      {Fit, {137, 100}, 1, 1, Percent150},
      {Fit, {137, 100}, 1, -1, Percent125},
      {Fit, {250, 100}, 1, 1, Fit},
      {Fit, {1, 1}, 1, -1, Fit},
      {Fit, {2, 1}, 2, 1, Percent125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zoom_row(c.now).menu_text);
    EXPECT_EQ(zoom_step(c.now, c.shown, c.device_scale, c.direction), c.expected)
        << c.shown.device << '/' << c.shown.screen << " direction " << c.direction;
  }
}

TEST(Zoom, TheDefaultIsTheLargestListedZoomWhoseWindowFitsTheWorkArea) {
  struct Case {
    ZoomSize area;
    int bars;
    ZoomSize work_area;
    ZoomLevel expected;
  };
  using enum ZoomLevel;
  const Case cases[] = {
      {{1200, 743}, 50, {1280, 1024}, Percent100},
      {{800, 675}, 50, {1280, 1024}, Percent125},  // 1000 x 894; 150 % is 1200 x 1063
      {{1200, 743}, 50, {1920, 1050}, Percent125},
      {{1200, 743}, 50, {2560, 1600}, Percent200},
      {{1200, 743}, 50, {1280, 700}, Percent100},  // none fits: the window is cut as before
      {{800, 600}, 0, {1000, 750}, Percent125},    // exactly the work area fits
      {{1200, 743}, 50, {960, 540}, Percent100},   // a desktop at scale 2 on 1920 x 1080
  };
  for (const Case& c : cases) {
    EXPECT_EQ(default_zoom(c.area, c.bars, c.work_area), c.expected)
        << c.area.width << 'x' << c.area.height << " in " << c.work_area.width << 'x'
        << c.work_area.height;
  }
  const ZoomSize window = zoomed_window({1100, 675}, 50, ZoomLevel::Percent125);
  EXPECT_EQ(window.width, 1375);
  EXPECT_EQ(window.height, 844 + 50);
}

TEST(Zoom, TheSettingFileGivesAZoomOrNothing) {
  struct Case {
    std::string_view bytes;
    std::optional<ZoomLevel> expected;
  };
  using enum ZoomLevel;
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"zoom 100\n", Percent100},
      {"zoom 150", Percent150},
      {"zoom ajuste\r\n", Fit},
      {"\n  zoom\t200  \n\n", Percent200},
      {"zoom 125\nzoom 200\n", Percent200},
      {"", std::nullopt},
      {"zoom\n", std::nullopt},
      {"zoom 175\n", std::nullopt},
      {"zoom 150 %\n", std::nullopt},
      {"Zoom 150\n", std::nullopt},
      {"zoom 150\nlargeur 1200\n", std::nullopt},
      {"zoom 150\0\n"sv, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_zoom_setting(c.bytes), c.expected) << c.bytes;
  for (const ZoomRow& row : zoom_rows())
    EXPECT_EQ(read_zoom_setting(zoom_setting_text(row.level)), row.level) << row.word;
}

TEST(Zoom, TheDisplayMenuListsTheZoomsAfterTheTables) {
  const std::span<const MenuBarEntry> bar = menu_bar();
  size_t tables = bar.size();
  for (size_t k = 0; k < bar.size(); ++k)
    if (std::string(bar[k].label) == " Tables ") tables = k;
  ASSERT_LT(tables + 1, bar.size());
  const MenuBarEntry& display = bar[tables + 1];
  EXPECT_STREQ(display.label, " Affichage ");
  std::vector<int> zooms;
  for (const MenuItem& item : display.items) {
    if (const std::optional<ZoomLevel> level = zoom_menu_level(item.id)) {
      EXPECT_STREQ(item.text, zoom_row(*level).menu_text);
      zooms.push_back(item.id);
    }
  }
  EXPECT_EQ(zooms, (std::vector<int>{986, 987, 988, 989, 990}));
  EXPECT_STREQ(zoom_menu_text(990), "Zoom ajusté à la fenêtre");
  EXPECT_EQ(zoom_menu_text(985), nullptr);
}

}  // namespace
