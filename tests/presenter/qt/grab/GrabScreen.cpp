// Saves the whole screen of the display as a PNG file, for looking at the desktop program as a
// person sees it (under Xvfb, without a window manager's own tools).
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: brindlecove-grab-screen out.png\n");
        return 2;
    }
    QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!pScreen || !pScreen->grabWindow(0).save(QString::fromLocal8Bit(argv[1])))
        return 1;
    return 0;
}
