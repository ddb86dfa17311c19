#pragma once
// Every event handler runs inside guarded(): a failure becomes the error report and the program
// keeps running; a program exit unwinds the handler quietly.
#include "platform/app_error.h"

#include <exception>
#include <functional>
#include <utility>

// Shows the report of a failure; the shared layer installs the program's error report box.
void reportFailure(const AppError& e);
void setFailureReporter(std::function<void(const AppError&)> reporter);

// Runs f; a failure is shown by `report` (any other failure as error 5) and the result is false.
// A program exit goes on unwinding to the handler.
template <class F, class Report> bool reported(F&& f, Report&& report) {
    try {
        f();
        return true;
    } catch (const ProgramExit&) {
        throw;
    } catch (const AppError& e) {
        report(e);
    } catch (const std::exception& e) {
        report(AppError(5, kErrorSource, QString::fromUtf8(e.what())));
    }
    return false;
}

// Runs f; a failure becomes the error report and the result is false.
template <class F> bool reported(F&& f) {
    return reported(std::forward<F>(f), reportFailure);
}

template <class F> void guarded(F&& f) {
    try {
        reported(f);
    } catch (const ProgramExit&) {
    }
}

// Wraps a handler for connect(): guard([this] { Command1_Click(); }). The signal's arguments are
// dropped; a handler that needs them is connected with its own lambda that calls guarded().
template <class F> auto guard(F f) {
    return [f = std::move(f)](auto&&...) { guarded(f); };
}
