/*
 * Connects a panel client to a Qt widget in both directions. Qt events are translated into the
 * platform's buttons, shift states and key codes and passed to the client, mostly inside
 * RunGuarded. The client in turn asks for repaints and focus through two callbacks that the
 * constructor sets and the destructor clears. After most mouse events the cursor is fetched again,
 * because the client may have changed mode.
 */
#include "platform/qt/qt_panel.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QWheelEvent>

#include "platform/qt/event_guard.h"

namespace navo {

namespace {

// Returns false for other buttons, such as back and forward, and leaves Result unset; callers must
// then drop the event.
bool ButtonOf(Qt::MouseButton Button, TMouseButton& Result) {
  switch (Button) {
    case Qt::LeftButton: Result = mbLeft; return true;
    case Qt::RightButton: Result = mbRight; return true;
    case Qt::MiddleButton: Result = mbMiddle; return true;
    default: return false;
  }
}

}  // namespace

TShiftState QtShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState s;
  // Each flag is a bit position: Bits gets 1 shifted left by the flag's value.
  const auto add = [&s](bool On, TShiftFlag Flag) {
    if (On) s.Bits = static_cast<uint8_t>(s.Bits | (1u << Flag));
  };
  add(Modifiers & Qt::ShiftModifier, ssShift);
  add(Modifiers & Qt::AltModifier, ssAlt);
  add(Modifiers & Qt::ControlModifier, ssCtrl);
  add(Buttons & Qt::LeftButton, ssLeft);
  add(Buttons & Qt::RightButton, ssRight);
  add(Buttons & Qt::MiddleButton, ssMiddle);
  return s;
}

// Returns 0 for a key without a code here, which callers treat as nothing to send. Plus and minus
// need their own cases because their character codes mean other keys among the virtual codes.
uint16_t QtVirtualKey(int Key) {
  switch (Key) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    // Letters and digits have the same value in both sets: Qt::Key_A and the virtual key for A are
    // both 0x41.
    default: return Key >= 0 && Key < 0x80 ? static_cast<uint16_t>(Key) : 0;
  }
}

TQtPanel::TQtPanel(TPanelClient& Client, QWidget* Parent) : QWidget(Parent), FClient(Client) {
  // The picture covers the whole client area: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt would send moves only while a button is held, and the client could not
  // follow a hovering pointer.
  setMouseTracking(true);
  // The callbacks hold a guarded pointer that turns null when the widget is destroyed, so a late
  // call does nothing.
  QPointer<TQtPanel> self(this);
  FClient.SetRepaintRequest([self] {
    if (self) self->update();
  });
  FClient.SetFocusRequest([self] {
    if (self && !self->hasFocus()) self->setFocus(Qt::MouseFocusReason);
  });
  // Tells the client the starting size now, as the first resize event comes only later.
  FClient.PanelResized(width(), height());
}

TQtPanel::~TQtPanel() {
  // Uses the client, so it must still exist at this point.
  FClient.SetRepaintRequest({});
  FClient.SetFocusRequest({});
}

void TQtPanel::ApplyCursor() {
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (FClient.PanelCursor()) {
    case kCursorRotate: shape = Qt::SizeAllCursor; break;
    case kCursorPan: shape = Qt::ClosedHandCursor; break;
    case kCursorSetOrigin: shape = Qt::CrossCursor; break;
    case kCursorSetScale: shape = Qt::SizeFDiagCursor; break;
    case kCursorTransparentColor: shape = Qt::PointingHandCursor; break;
    case kCursorMove: shape = Qt::SizeAllCursor; break;
    case kCursorHand: shape = Qt::OpenHandCursor; break;
    case kCursorSizeNS: shape = Qt::SizeVerCursor; break;
    case kCursorSizeWE: shape = Qt::SizeHorCursor; break;
    case kCursorSizeNESW: shape = Qt::SizeBDiagCursor; break;
    case kCursorSizeNWSE: shape = Qt::SizeFDiagCursor; break;
    default: break;
  }
  // Runs on every mouse move, so the cursor is set only when its shape changes.
  if (cursor().shape() != shape) setCursor(shape);
}

void TQtPanel::paintEvent(QPaintEvent*) {
  const TBitmap& picture = FClient.PanelPaint();
  QPainter painter(this);
  if (picture.Empty()) return;
  // Wraps the client's pixels without copying them; the image is used only within this call, while
  // the picture is unchanged.
  const QImage image(picture.Bits(), picture.Width(), picture.Height(), picture.BytesPerLine(), QImage::Format_RGB32);
  painter.drawImage(0, 0, image);
}

void TQtPanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  FClient.PanelResized(Event->size().width(), Event->size().height());
}

void TQtPanel::mousePressEvent(QMouseEvent* Event) {
  TMouseButton button;
  if (!ButtonOf(Event->button(), button)) return;
  const QPoint p = Event->position().toPoint();
  // At a press buttons() already includes the pressed button; at a release it no longer includes
  // the released one.
  RunGuarded([&] { FClient.PanelMouseDown(button, QtShiftState(Event->modifiers(), Event->buttons()), p.x(), p.y()); });
  ApplyCursor();
}

void TQtPanel::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint p = Event->position().toPoint();
  RunGuarded([&] { FClient.PanelMouseMove(QtShiftState(Event->modifiers(), Event->buttons()), p.x(), p.y()); });
  ApplyCursor();
}

void TQtPanel::mouseReleaseEvent(QMouseEvent* Event) {
  TMouseButton button;
  if (!ButtonOf(Event->button(), button)) return;
  const QPoint p = Event->position().toPoint();
  RunGuarded([&] { FClient.PanelMouseUp(button, QtShiftState(Event->modifiers(), Event->buttons()), p.x(), p.y()); });
  ApplyCursor();
}

void TQtPanel::mouseDoubleClickEvent(QMouseEvent* Event) {
  // Qt's default handler treats the double click as another press, so a right or middle one still
  // reaches the client as a mouse down.
  if (Event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(Event);
  const QPoint p = Event->position().toPoint();
  RunGuarded([&] { FClient.PanelDoubleClick(p.x(), p.y()); });
}

void TQtPanel::wheelEvent(QWheelEvent* Event) {
  const QPoint p = Event->position().toPoint();
  bool used = false;
  RunGuarded([&] {
    used = FClient.PanelMouseWheel(QtShiftState(Event->modifiers(), Event->buttons()), Event->angleDelta().y(), p.x(),
                                   p.y(), hasFocus());
  });
  // A wheel turn the client did not use is left unaccepted, so Qt offers it to the parent widget.
  Event->setAccepted(used);
}

void TQtPanel::keyPressEvent(QKeyEvent* Event) {
  // Ctrl with a letter is the control character of that letter (Ctrl+A is 1).
  char key = 0;
  // Worked out from the key code rather than the event's text: Ctrl+C gives 67 - 65 + 1 = 3. Other
  // keys send their first character if it is ASCII.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() >= Qt::Key_A && Event->key() <= Qt::Key_Z)
    key = static_cast<char>(Event->key() - Qt::Key_A + 1);
  else if (!Event->text().isEmpty() && Event->text().at(0).unicode() < 0x80)
    key = static_cast<char>(Event->text().at(0).unicode());
  if (key != 0) RunGuarded([&] { FClient.PanelKeyPress(key); });
  // The base class ignores the event, so the parent widgets see the key too, even after the client
  // got it.
  QWidget::keyPressEvent(Event);
}

void TQtPanel::keyReleaseEvent(QKeyEvent* Event) {
  // A held key makes Qt send repeated releases; skipping them gives the client one key-up, when
  // the key is really let go.
  if (Event->isAutoRepeat()) return;
  uint16_t key = QtVirtualKey(Event->key());
  // The numeric pad's plus and minus have codes of their own.
  if (Event->modifiers() & Qt::KeypadModifier) {
    if (Event->key() == Qt::Key_Plus) key = VK_ADD;
    if (Event->key() == Qt::Key_Minus) key = VK_SUBTRACT;
  }
  if (key != 0) RunGuarded([&] { FClient.PanelKeyUp(key, QtShiftState(Event->modifiers(), Qt::NoButton)); });
}

void TQtPanel::enterEvent(QEnterEvent* Event) {
  QWidget::enterEvent(Event);
  RunGuarded([&] { FClient.PanelMouseEnter(); });
}

void TQtPanel::leaveEvent(QEvent* Event) {
  QWidget::leaveEvent(Event);
  RunGuarded([&] { FClient.PanelMouseLeave(); });
  ApplyCursor();
}

}  // namespace navo
