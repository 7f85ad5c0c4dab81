// Compares two images pixel by pixel and fails when a channel differs by
// more than a small tolerance, so that a renderer update that moves the
// anti-aliasing a little does not count as a changed icon.
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_diff EXPECTED ACTUAL\n");
        return 2;
    }
    const QImage expected = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888);
    const QImage actual = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGBA8888);
    if (expected.isNull() || actual.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", expected.isNull() ? argv[1] : argv[2]);
        return 1;
    }
    if (expected.size() != actual.size()) {
        std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", expected.width(), expected.height(),
                     actual.width(), actual.height());
        return 1;
    }

    constexpr int tolerance = 8;
    int worst = 0;
    for (int y = 0; y < expected.height(); ++y) {
        const uchar* e = expected.constScanLine(y);
        const uchar* a = actual.constScanLine(y);
        for (int i = 0; i < expected.width() * 4; ++i)
            worst = std::max(worst, std::abs(int(e[i]) - int(a[i])));
    }
    if (worst > tolerance) {
        std::fprintf(stderr, "a channel differs by %d (allowed: %d)\n", worst, tolerance);
        return 1;
    }
    return 0;
}
