// What the renderer's parts share: text conversions, the guard that marks widget writes as the model's, and
// the filter that reports pointer moves to a script.
#pragma once

#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "runtime/core/application.h"
#include "runtime/core/graphic.h"
#include "runtime/qt/widgets.h"

namespace rt::qt {

class QtRenderer;

inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// Access-key texts: the runtime writes "&" as Qt does.
inline QString buttonText(const std::string& s) { return qs(s); }

// A guard that marks widget writes as the model's, not the user's.
struct Syncing {
    explicit Syncing(int& n) : n_(n) { ++n_; }
    ~Syncing() { --n_; }
    int& n_;
};

// Reports pointer moves over a widget to an object that scripts them (the event's name, [flags, x, y] in
// layout units of the widget); installed where a control or window has no other way to hear them.
class PointerMoveFilter : public QObject {
public:
    PointerMoveFilter(rt::Object& target, const char* event, QWidget* widget)
        : QObject(widget), target_(&target), event_(event) {
        widget->setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseMove || !target_ || !target_->hasEvent(event_)) return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        const long flags = mouseFlags(me);
        rt::Ref<rt::Object> t = target_;
        rt::app().deliver([&] {
            t->triggerEvent(event_, {rt::Value(flags), rt::Value(static_cast<long>(rt::pixelsToUnitsX(p.x()))),
                                     rt::Value(static_cast<long>(rt::pixelsToUnitsY(p.y())))});
        });
        return false;
    }

private:
    rt::Ref<rt::Object> target_;
    const char* event_;
};

// The filter that keeps the windows' pointer positions and the mouse's keys (user_input.cpp).
std::unique_ptr<QObject> newPointerTracker(QtRenderer& r);

}  // namespace rt::qt
