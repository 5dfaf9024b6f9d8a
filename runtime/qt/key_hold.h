// Keys held back behind the click the user made before them. On X a window manager that acts on a click
// (focus, raise) grabs the button synchronously and hands the press on only once it has dealt with it, while
// the keys go straight to the focused window: keys struck within milliseconds of a click (a barcode scanner,
// a quick hand) would reach the program first and land where the focus was before the click. A key that
// comes while the X server has a button down that the program has not seen pressed waits, with every key
// after it, until that press and its release have been delivered (or a short while has passed, when the
// press went elsewhere); then the keys are handed to the program again, in their order, through the X server,
// so they take the whole way a key takes (input method, shortcuts) to the window that has the focus then.
// Other platforms (offscreen, Wayland) keep their keys as they come.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct xcb_connection_t;

namespace rt::qt {

class KeyHold : public QObject, public QAbstractNativeEventFilter {
public:
    // nullptr when the application does not run on X.
    static std::unique_ptr<KeyHold> install();
    ~KeyHold() override;

    // Longest a key waits for the click before it (ms): a press the manager hands to another client or
    // keeps (a title bar's move) never comes here.
    static constexpr int kBoundMs = 250;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An X key press or release event as it came (xcb_key_press_event_t).
    struct alignas(4) XKey {
        std::array<std::uint8_t, 32> bytes;
    };

    explicit KeyHold(xcb_connection_t* c);
    // A button was down at the X server when key `k` was struck that the program has not been given the
    // press of yet.
    static bool clickPending(const XKey& k);
    void handOn();
    void resend(XKey k);

    xcb_connection_t* c_;
    bool waiting_ = false;       // keys are held for a click
    bool pressSeen_ = false;     // the click's press has been delivered
    bool releaseSeen_ = false;   // and its release
    std::uint64_t hold_ = 0;     // which wait it is: a hand-on posted for an earlier one does not end this one
    std::vector<XKey> held_;
    std::deque<XKey> sent_;      // handed on, not yet back from the X server
    QElapsedTimer lastSent_;     // when the last of them was handed on
    QTimer bound_;
};

}  // namespace rt::qt
