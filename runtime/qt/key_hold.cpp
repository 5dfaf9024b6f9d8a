#include "runtime/qt/key_hold.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <xcb/xcb.h>

namespace rt::qt {
namespace {

static_assert(sizeof(xcb_key_press_event_t) == 32);

template <class K> auto* keyOf(K& k) {
    using Event = std::conditional_t<std::is_const_v<K>, const xcb_key_press_event_t, xcb_key_press_event_t>;
    return reinterpret_cast<Event*>(k.bytes.data());
}

// The same key event, as the X server gives back one the program sent itself.
bool sameKey(const xcb_key_press_event_t& a, const xcb_key_press_event_t& b) {
    return (a.response_type & 0x7f) == (b.response_type & 0x7f) && a.detail == b.detail && a.time == b.time &&
           a.state == b.state;
}

}  // namespace

std::unique_ptr<KeyHold> KeyHold::install() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return nullptr;
    std::unique_ptr<KeyHold> h(new KeyHold(x11->connection()));
    qGuiApp->installNativeEventFilter(h.get());
    qGuiApp->installEventFilter(h.get());
    return h;
}

KeyHold::KeyHold(xcb_connection_t* c) : c_(c) {
    bound_.setSingleShot(true);
    bound_.setInterval(kBoundMs);
    connect(&bound_, &QTimer::timeout, this, &KeyHold::handOn);
}

KeyHold::~KeyHold() {
    if (qGuiApp) {
        qGuiApp->removeNativeEventFilter(this);
        qGuiApp->removeEventFilter(this);
    }
}

bool KeyHold::clickPending(const XKey& k) {
    // The buttons down at the X server when the key was struck, as the key event itself says: not the
    // server's state when the program gets round to the key (by then a quick click is over, its release
    // included, while its press still waits behind the key; and a click after the key is no click before it).
    const std::uint16_t state = keyOf(k)->state;
    const Qt::MouseButtons seen = QGuiApplication::mouseButtons();
    return ((state & XCB_BUTTON_MASK_1) && !(seen & Qt::LeftButton)) ||
           ((state & XCB_BUTTON_MASK_2) && !(seen & Qt::MiddleButton)) ||
           ((state & XCB_BUTTON_MASK_3) && !(seen & Qt::RightButton));
}

bool KeyHold::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t kind = e->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    XKey k;
    std::memcpy(k.bytes.data(), message, k.bytes.size());
    if (e->response_type & 0x80) {
        // One this filter handed on has come back: it goes its way (those before it, if any, were lost
        // with a window that closed). A key another client sent goes its way too.
        auto back =
            std::find_if(sent_.begin(), sent_.end(), [&](const XKey& s) { return sameKey(*keyOf(s), *keyOf(k)); });
        if (back != sent_.end()) sent_.erase(sent_.begin(), back + 1);
        return false;
    }
    if (waiting_) {
        held_.push_back(k);
        return true;
    }
    if (kind == XCB_KEY_PRESS && clickPending(k)) {
        waiting_ = true;
        pressSeen_ = releaseSeen_ = false;
        ++hold_;
        held_.push_back(k);
        bound_.start();
        return true;
    }
    // Behind keys handed on that have not come back yet: in its turn. Keys not back long after are lost (a
    // window gone before the X server had them): the keys after them go their way at once.
    if (!sent_.empty() && lastSent_.isValid() && lastSent_.elapsed() > kBoundMs) sent_.clear();
    if (!sent_.empty()) {
        resend(k);
        xcb_flush(c_);
        return true;
    }
    return false;
}

bool KeyHold::eventFilter(QObject* watched, QEvent* event) {
    if (!waiting_ || !watched->isWindowType()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: pressSeen_ = true; break;
        case QEvent::MouseButtonRelease:
            // The keys follow once the release has been dealt with (what the click opened or focused).
            if (pressSeen_ && !releaseSeen_) {
                releaseSeen_ = true;
                QMetaObject::invokeMethod(this, [this, hold = hold_] {
                    if (hold == hold_) handOn();
                }, Qt::QueuedConnection);
            }
            break;
        default: break;
    }
    return false;
}

void KeyHold::handOn() {
    if (!waiting_) return;
    waiting_ = false;
    bound_.stop();
    std::vector<XKey> keys;
    keys.swap(held_);
    for (XKey& k : keys) resend(k);
    xcb_flush(c_);
}

void KeyHold::resend(XKey k) {
    xcb_key_press_event_t* e = keyOf(k);
    // To the window that has the focus now (the click may have brought another to the front).
    xcb_window_t to = XCB_NONE;
    if (QWindow* f = QGuiApplication::focusWindow(); f && f->handle()) {
        to = static_cast<xcb_window_t>(f->winId());
    } else {
        const QWindowList all = QGuiApplication::allWindows();
        if (std::any_of(all.begin(), all.end(), [&](QWindow* w) { return w->handle() && w->winId() == e->event; }))
            to = e->event;
    }
    if (to == XCB_NONE) return;  // no window of the program is left to take it
    e->response_type &= 0x7f;
    e->event = to;
    e->child = XCB_NONE;
    xcb_send_event(c_, false, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(k.bytes.data()));
    sent_.push_back(k);
    lastSent_.start();
}

}  // namespace rt::qt
