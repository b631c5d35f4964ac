#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

// A display of the test's own: an Xvfb server on a display number that is free, with the openbox
// window manager on it, both ended by their process ids when the session ends. DISPLAY points at
// it and Qt uses its X platform, so the program meets a real desktop as a person's does.
class CXSession
{
public:
    CXSession();
    ~CXSession();
    CXSession(const CXSession&) = delete;
    CXSession& operator=(const CXSession&) = delete;

    bool IsRunning() const { return m_xvfb > 0 && m_windowManager > 0; }
    const QString& Error() const { return m_strError; }

    // Runs xdotool with the arguments, as a person's mouse and keyboard; false when it failed.
    static bool XDoTool(const QStringList& arguments);

private:
    pid_t m_xvfb = -1;
    pid_t m_windowManager = -1;
    QString m_strError;
};
