/*
 * Reads and restores the geometry of a form and of its named child widgets. Reading walks the
 * widget tree and describes each chosen widget by object name, and restoring looks a widget up by
 * that same name, so names have to stay stable and unique within the form. Panels inside a
 * splitter are restored through the splitter's size list, other widgets through their geometry.
 * The form is borrowed and must outlive this object.
 */
#include "platform/qt/qt_form_placement.h"

#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <algorithm>

namespace navo {

namespace {

// Yields null for a widget that offers no viewport settings, so callers use the result as the
// test.
TNavoViewportSettingsHost* AsViewport(QWidget* Widget) { return dynamic_cast<TNavoViewportSettingsHost*>(Widget); }

}  // namespace

std::string TQtFormPlacement::ClassName() const { return FForm->metaObject()->className(); }
std::string TQtFormPlacement::Name() const { return FForm->objectName().toStdString(); }

TScreenSize TQtFormPlacement::Screen() const {
  // A size given to the constructor wins, then the form's own screen, then the default for a form
  // without a screen.
  if (FScreen) return *FScreen;
  const QScreen* screen = FForm->screen();
  if (screen == nullptr) return kDefaultScreenSize;
  return {screen->geometry().width(), screen->geometry().height()};
}

TNavoFormBounds TQtFormPlacement::Bounds() const {
  // geometry() leaves out the window frame, as setGeometry() does, so saved bounds restore without
  // drifting.
  const QRect r = FForm->geometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

void TQtFormPlacement::SetBounds(const TNavoFormBounds& Bounds) {
  FForm->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
}

TNavoWindowState TQtFormPlacement::WindowState() const {
  // Qt can report a window as both minimized and maximized; testing minimized first decides that
  // case.
  if (FForm->isMinimized()) return wsMinimized;
  if (FForm->isMaximized()) return wsMaximized;
  return wsNormal;
}

void TQtFormPlacement::SetWindowState(TNavoWindowState State) {
  FForm->setWindowState(State == wsMaximized   ? Qt::WindowMaximized
                        : State == wsMinimized ? Qt::WindowMinimized
                                               : Qt::WindowNoState);
}

TNavoPlacedComponent TQtFormPlacement::Describe(QWidget* Widget) const {
  TNavoPlacedComponent c;
  c.Name = Widget->objectName().toStdString();
  if (TNavoViewportSettingsHost* viewport = AsViewport(Widget)) {
    c.IsViewport = true;
    c.Viewport = viewport->ViewportSettings();
  }
  const QRect r = Widget->geometry();
  c.Bounds = {r.left(), r.top(), r.width(), r.height()};
  return c;
}

std::vector<TNavoPlacedComponent> TQtFormPlacement::RememberedComponents() const {
  // The panels splitters resize, and every viewport, each once, in component order.
  std::vector<QWidget*> chosen;
  for (QWidget* w : FForm->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    const auto* splitter = qobject_cast<QSplitter*>(w->parentWidget());
    // isVisibleTo asks whether the panel would show along with the form, so panels count even
    // while the form itself is still hidden.
    if ((splitter != nullptr && w->isVisibleTo(FForm) && w->isEnabled()) || AsViewport(w) != nullptr) chosen.push_back(w);
  }
  std::vector<TNavoPlacedComponent> result;
  for (QWidget* w : chosen) result.push_back(Describe(w));
  return result;
}

std::vector<TNavoPlacedComponent> TQtFormPlacement::AllComponents() const {
  std::vector<TNavoPlacedComponent> result;
  for (QWidget* w : FForm->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) result.push_back(Describe(w));
  return result;
}

void TQtFormPlacement::SetComponentBounds(const std::string& Name, const TNavoFormBounds& Bounds) {
  QWidget* w = FForm->findChild<QWidget*>(QString::fromStdString(Name));
  if (w == nullptr) return;
  if (auto* splitter = qobject_cast<QSplitter*>(w->parentWidget())) {
    // A splitter places its panels itself: the panel gets its size along the split and
    // the other panels share the rest as they shared it before.
    if (FForm->layout() != nullptr) FForm->layout()->activate();
    // These are the sizes along the split; the layout was activated first so that they reflect the
    // form's current size.
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(w);
    if (index < 0 || index >= sizes.size()) return;
    const int wanted = splitter->orientation() == Qt::Horizontal ? Bounds.Width : Bounds.Height;
    int total = 0;
    for (int size : sizes) total += size;
    const int others = total - sizes[index];
    // Never negative: a panel that asks for more than the total leaves the others 0.
    const int rest = std::max(0, total - wanted);
    for (int i = 0; i < sizes.size(); ++i) {
      if (i == index) continue;
      // Sizes 100, 200, 300 with 200 wanted for the first: total 600, others 500, rest 400, so the
      // others become 160 and 240. The product is taken in 64 bits to avoid overflow. When the
      // others were all 0, the rest is split evenly, and the max keeps a lone panel from dividing
      // by zero.
      sizes[i] = others > 0 ? static_cast<int>(static_cast<long long>(sizes[i]) * rest / others)
                            : rest / std::max(1, static_cast<int>(sizes.size()) - 1);
    }
    sizes[index] = wanted;
    splitter->setSizes(sizes);
    return;
  }
  w->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
}

void TQtFormPlacement::SetViewportSettings(const std::string& Name, const TNavoViewportSettings& Settings,
                                           bool WithAngles) {
  QWidget* w = FForm->findChild<QWidget*>(QString::fromStdString(Name));
  // An unknown name, or a widget that is no viewport, is passed over silently.
  if (TNavoViewportSettingsHost* viewport = w != nullptr ? AsViewport(w) : nullptr)
    viewport->SetViewportSettings(Settings, WithAngles);
}

}  // namespace navo
