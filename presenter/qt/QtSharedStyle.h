#pragma once

#include <QApplication>
#include <QPointer>
#include <QStyle>

// One style of a kind for the whole program: made the first time it is asked for, on top of the
// application's style, and owned by the application.
template <typename TStyle>
QStyle* SharedStyle()
{
    static QPointer<QStyle> pStyle;
    if (!pStyle)
    {
        pStyle = new TStyle;
        pStyle->setParent(qApp);
    }
    return pStyle;
}
