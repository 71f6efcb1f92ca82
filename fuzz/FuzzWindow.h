#pragma once

#include "FuzzCheck.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <memory>

// The window targets' set-up: one offscreen application for the whole run, and a fresh main window for each input.

inline void startOffscreenApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    failOnQtWarnings();
    new QApplication(*argc, *argv);
}

// Shown, with an empty clipboard. No step may bring a dialog or a question: one would be a finding.
inline std::unique_ptr<MainWindowFixture> freshWindow()
{
    QGuiApplication::clipboard()->clear();
    MainWindowFixture::Options options;
    options.report = abortOnFault;
    auto w = std::make_unique<MainWindowFixture>(options);
    w->window.show();
    return w;
}
