/*
 * Passes a failure to the installed reporter, or shows its description in a plain message box when
 * there is none.
 */
#include "platform/forms/handler.h"

#include "platform/forms/msgbox.h"

namespace {
std::function<void(const AppError&)>& reporter() {
    static std::function<void(const AppError&)> r;
    return r;
}
} // namespace

void setFailureReporter(std::function<void(const AppError&)> r) {
    reporter() = std::move(r);
}

void reportFailure(const AppError& e) {
    if (reporter()) {
        reporter()(e);
        return;
    }
    MsgBox(e.description(), vbOKOnly);
}
