// Run-time errors of scripts and the Error object.
//
// runtimeError() fills the Error object, calls the one handler the error-reporting subsystem installs and
// then stops the running script by throwing ScriptStop, which the event dispatcher catches: the event ends at
// the failing statement, the program goes on.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

class Object;

// Error numbers of the runtime's own errors.
enum ErrorNumber : int {
    kErrDivideByZero = 1001,
    kErrArrayBounds = 1002,
    kErrUnknownClass = 1003,
    kErrNullObject = 1004,
    kErrBadCall = 1005,        // a call the object does not support (wrong class for the operation)
    kErrDataWindowRowCol = 1008,
    kErrTypeMismatch = 1014,
    kErrInternal = 1099,       // a C++ exception that reached an event boundary
};

// The Error object (one per application).
struct ErrorObject {
    int number = 0;
    std::string text;
    std::string windowMenu;   // class of the window or menu whose script failed
    std::string object;       // class or name of the object whose script failed
    std::string objectEvent;  // event or function
    int line = 0;

    void clear() { *this = ErrorObject{}; }
};

ErrorObject& errorObject();

// Thrown to end the running script after a run-time error; caught at the event dispatch boundary.
struct ScriptStop : std::runtime_error {
    explicit ScriptStop(const std::string& what) : std::runtime_error(what) {}
};

// Thrown by Halt to unwind every running script; the outermost loop catches it and ends the program.
struct HaltSignal {};

using SystemErrorHandler = std::function<void()>;
// The error-reporting subsystem installs its handler here (reads errorObject()). Returns the previous one.
SystemErrorHandler setSystemErrorHandler(SystemErrorHandler h);

// Fills the Error object (object/event default to the running event's target and name), calls the handler
// (when none is installed: a message box with the error text) and throws ScriptStop.
[[noreturn]] void runtimeError(int number, std::string text, const Object* object = nullptr,
                               std::string_view event = {}, int line = 0);
// The same without throwing: for boundaries that report an escaped C++ exception.
void reportRuntimeError(int number, std::string text, const Object* object = nullptr,
                        std::string_view event = {}, int line = 0);

// SignalError(): raises the handler with the Error object as the script filled it (no throw).
void signalError();

// Checked helpers that scripts use where the runtime would raise its errors.
long long checkedDivide(long long a, long long b);   // b == 0 -> kErrDivideByZero
double checkedDivide(double a, double b);
template <class V>
auto checkedAt(V& v, long long index1) -> decltype(v[0])& {  // 1-based array access
    if (index1 < 1 || index1 > static_cast<long long>(v.size()))
        runtimeError(kErrArrayBounds, "Array boundary exceeded");
    return v[static_cast<std::size_t>(index1 - 1)];
}

}  // namespace rt
