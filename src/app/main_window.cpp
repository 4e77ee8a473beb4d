// The GTK main window: building it and its menu bars, key and mouse translation, the timer,
// drawing the front buffer, and closing through the save of the panels.
#include "app/main_window.h"

#include <filesystem>
#include <string>

#include "app/gtk_host.h"
#include "core/fatal.h"
#include "core/text.h"
#include "model/system.h"
#include "panels/panel_file.h"
#include "runtime/menu.h"
#include "runtime/startup.h"
#include "runtime/tick.h"
#include "runtime/window_events.h"

namespace {

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 700;
constexpr const char* kMenuIdKey = "zir-menu-id";

// The character a key gives, as its Windows-1252 byte (ESC, Enter, Backspace and Tab
// included, Ctrl+letter as its control code); -1 for keys that type nothing.
int32_t typed_character(const GdkEventKey* event) {
  switch (event->keyval) {
    case GDK_KEY_Escape:
      return kKeyEscape;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return kKeyEnter;
    case GDK_KEY_BackSpace:
      return 8;
    case GDK_KEY_Tab:
      return 9;
    default:
      break;
  }
  const gunichar u = gdk_keyval_to_unicode(event->keyval);
  if (u == 0) return -1;
  if ((event->state & GDK_CONTROL_MASK) && u >= '@' && u <= '~') return u & 0x1F;
  if (u < 0x80) return static_cast<int32_t>(u);
  char utf8[8];
  const int length = g_unichar_to_utf8(u, utf8);
  std::string byte;
  if (!utf8_to_cp1252(std::string_view(utf8, static_cast<size_t>(length)), byte) ||
      byte.size() != 1) {
    return -1;
  }
  return static_cast<unsigned char>(byte[0]);
}

// The window's own command of a function key (F1 the key help, F2 the journal), or 0.
int function_key_command(guint keyval) {
  if (keyval == GDK_KEY_F1) return kMenuKeyHelp;
  if (keyval == GDK_KEY_F2) return kMenuJournal;
  return 0;
}

GtkWidget* menu_item(const char* text, int id, MainWindow* window, GCallback callback) {
  GtkWidget* item = gtk_menu_item_new_with_label(text);
  g_object_set_data(G_OBJECT(item), kMenuIdKey, GINT_TO_POINTER(id));
  g_signal_connect(item, "activate", callback, window);
  return item;
}

// A GTK menu bar swallows a release that comes less than half a second after the press that
// selected an entry, so one ordinary click on an entry without a drop-down only highlighted it.
// The release over the selected entry runs it here, once, as the keyboard's Enter does: the bar
// closes first, then the entry is activated. Releases elsewhere keep the bar's own handling.
gboolean on_menu_bar_release(GtkWidget* bar, GdkEventButton* event, gpointer) {
  GtkMenuShell* shell = GTK_MENU_SHELL(bar);
  GtkWidget* entry = gtk_menu_shell_get_selected_item(shell);
  if (entry == nullptr || gtk_get_event_widget(reinterpret_cast<GdkEvent*>(event)) != entry ||
      gtk_menu_item_get_submenu(GTK_MENU_ITEM(entry)) != nullptr) {
    return FALSE;
  }
  gtk_menu_shell_activate_item(shell, entry, TRUE);
  return TRUE;
}

}  // namespace

MainWindow::MainWindow(System& sys, GtkHost& host)
    : sys_(sys),
      host_(host),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      area_(gtk_drawing_area_new()),
      marks_(sys, GTK_WINDOW(window_)),
      journal_(sys, GTK_WINDOW(window_)),
      key_help_(sys, GTK_WINDOW(window_)) {
  gtk_window_set_title(GTK_WINDOW(window_), "ZIR");
  gtk_window_set_icon_name(GTK_WINDOW(window_), "zir");
  GdkGeometry hints{};
  hints.min_width = kMinWidth;
  hints.min_height = kMinHeight;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);

  gtk_widget_add_events(area_,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* menu_bar = build_menu_bar();
  gtk_box_pack_start(GTK_BOX(column), menu_bar, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), marks_.wrap_area(area_), TRUE, TRUE, 0);
  // The status bar is under the drawing area, not in it: the window grows by its height.
  gtk_box_pack_start(GTK_BOX(column), status_.widget(), FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window_), column);
  gtk_widget_show_all(column);  // hidden widgets ask for no room: the zoom measures the bars
  zoom_ = std::make_unique<ZoomView>(window_, area_, host_.files(), zoom_settings_path(),
                                     [this] { resize_screens(); });
  zoom_->set_initial_size(sys.general.width, sys.general.height, menu_bar);

  g_signal_connect(area_, "draw", G_CALLBACK(on_draw), this);
  g_signal_connect(area_, "size-allocate", G_CALLBACK(on_size), this);
  g_signal_connect(area_, "button-press-event", G_CALLBACK(on_button), this);
  g_signal_connect(area_, "button-release-event", G_CALLBACK(on_button), this);
  g_signal_connect(area_, "motion-notify-event", G_CALLBACK(on_motion), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(on_key), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);

  // The layout folder is the working directory; main holds its lock.
  remote_ = std::make_unique<RemoteSocket>(remote_socket_path(std::filesystem::current_path()));

  host_.parent = GTK_WINDOW(window_);
  host_.view = zoom_.get();
  host_.on_repaint = [this] { window_paint(sys_); };
  host_.on_quit = [this] { close(); };
}

// Five drop-down menus and the direct items from the left; "   Aide " on a second bar packed
// at the right end.
GtkWidget* MainWindow::build_menu_bar() {
  GtkWidget* left = gtk_menu_bar_new();
  GtkWidget* right = gtk_menu_bar_new();
  for (const MenuBarEntry& entry : menu_bar()) {
    GtkWidget* top;
    if (entry.id != 0) {
      top = menu_item(entry.label, entry.id, this, G_CALLBACK(on_menu_item));
    } else {
      top = gtk_menu_item_new_with_label(entry.label);
      GtkWidget* menu = gtk_menu_new();
      for (const MenuItem& item : entry.items) {
        GtkWidget* child = item.id == 0
                               ? gtk_separator_menu_item_new()
                               : menu_item(item.text, item.id, this, G_CALLBACK(on_menu_item));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), child);
      }
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(entry.at_right ? right : left), top);
    if (entry.id != 0) marks_.add_entry(top, entry.id);
  }
  for (GtkWidget* bar : {left, right}) {
    g_signal_connect(bar, "button-release-event", G_CALLBACK(on_menu_bar_release), nullptr);
  }
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_box_pack_start(GTK_BOX(row), left, TRUE, TRUE, 0);
  gtk_box_pack_end(GTK_BOX(row), right, FALSE, FALSE, 0);
  return row;
}

void MainWindow::show_and_run_timer() {
  if (sys_.general.maximise) gtk_window_maximize(GTK_WINDOW(window_));
  update_window_texts();
  gtk_widget_show_all(window_);
  g_timeout_add(kTic, on_timer, this);
}

template <typename Handler>
void MainWindow::guarded(Handler&& handler) {
  ++handler_depth_;
  try {
    handler();
  } catch (const FatalConfigError&) {
    exit_status_ = 1;
    save_panels(sys_, kPanelFile);
    close_pending_ = true;
  }
  --handler_depth_;
  if (close_pending_) close();
}

void MainWindow::run_startup() {
  ++handler_depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{handler_depth_};
  startup_window_create(sys_);
  if (!remote_->listening()) {
    host_.message_box("ZIR - Avertissement",
                      "La télécommande (zir-remote) ne fonctionnera pas :\n" + remote_->error(),
                      BoxIcon::Warning);
  }
}

void MainWindow::close() {
  if (closed_) return;
  if (handler_depth_ > 0) {
    close_pending_ = true;
    return;
  }
  closed_ = true;
  shutdown(sys_);
  // Before the main loop runs (a close during start-up) there is no loop to leave.
  if (gtk_main_level() > 0) gtk_main_quit();
}

// A signal: nobody may be there to answer a box, so the panels are saved without asking.
void MainWindow::end() {
  host_.end_boxes();
  save_panels(sys_, kPanelFile);
  close();
}

bool MainWindow::window_command(int id) {
  if (id == kMenuJournal) {
    journal_.show();
  } else if (id == kMenuKeyHelp) {
    key_help_.show();
  } else {
    return false;
  }
  return true;
}

void MainWindow::update_window_texts() {
  marks_.update();
  status_.update(sys_);
  journal_.follow();
}

gboolean MainWindow::on_timer(gpointer self) {
  auto* w = static_cast<MainWindow*>(self);
  if (w->closed_) return G_SOURCE_REMOVE;
  // A remote-control code waiting on the socket becomes the remote key, one per tick.
  w->remote_->poll(w->sys_.screen.remote_key);
  w->guarded([w] { tick(w->sys_); });
  w->update_window_texts();
  return G_SOURCE_CONTINUE;
}

gboolean MainWindow::on_draw(GtkWidget*, cairo_t* cr, gpointer self) {
  auto* w = static_cast<MainWindow*>(self);
  w->zoom_->draw(cr, w->host_.front());
  return TRUE;
}

gboolean MainWindow::on_key(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* w = static_cast<MainWindow*>(self);
  if (const int id = function_key_command(event->keyval); id != 0) {
    w->window_command(id);
    return TRUE;
  }
  if (w->zoom_->key(event)) return TRUE;
  const int32_t ch = typed_character(event);
  if (ch < 0) return FALSE;  // F10 and the like still reach the menu bar
  w->guarded([w, ch] { window_key(w->sys_, ch); });
  return TRUE;
}

gboolean MainWindow::on_button(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* w = static_cast<MainWindow*>(self);
  if (event->button != 1 && event->button != 3) return FALSE;
  const MouseButton button = event->button == 1 ? MouseButton::Left : MouseButton::Right;
  const int x = w->zoom_->screen_x(event->x);
  const int y = w->zoom_->screen_y(event->y);
  w->guarded([w, event, button, x, y] {
    if (event->type == GDK_BUTTON_PRESS) {
      window_button_press(w->sys_, button, x, y);
    } else if (event->type == GDK_BUTTON_RELEASE) {
      window_button_release(w->sys_, button, x, y);
    }
  });
  return TRUE;
}

gboolean MainWindow::on_motion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  auto* w = static_cast<MainWindow*>(self);
  window_mouse_move(w->sys_, w->zoom_->screen_x(event->x), w->zoom_->screen_y(event->y));
  return FALSE;
}

void MainWindow::on_size(GtkWidget*, GdkRectangle*, gpointer self) {
  static_cast<MainWindow*>(self)->resize_screens();
}

void MainWindow::resize_screens() {
  const ZoomSize area = zoom_->screen_area(gtk_widget_get_allocated_width(area_),
                                           gtk_widget_get_allocated_height(area_));
  window_resize(sys_, area.width, area.height);
  host_.request_repaint();
}

gboolean MainWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* w = static_cast<MainWindow*>(self);
  // A failed save asks first; No keeps ZIR running.
  if (save_panels_before_quit(w->sys_)) {
    w->host_.end_boxes();
    w->close();
  }
  return TRUE;  // the window goes when the main loop ends
}

void MainWindow::on_menu_item(GtkMenuItem* item, gpointer self) {
  auto* w = static_cast<MainWindow*>(self);
  const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kMenuIdKey));
  if (w->window_command(id) || w->zoom_->menu(id)) return;
  w->guarded([w, id] { window_menu(w->sys_, id); });
}
