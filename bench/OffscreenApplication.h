#pragma once

#include <QApplication>
#include <memory>

// Qt on its offscreen platform for a benchmark program: none of the program's options reach Qt,
// and closing a window does not end it.
inline std::unique_ptr<QApplication> MakeOffscreenApplication(char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to the count for the application's lifetime.
    static int s_nArgs = 1;
    auto pApp = std::make_unique<QApplication>(s_nArgs, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return pApp;
}
