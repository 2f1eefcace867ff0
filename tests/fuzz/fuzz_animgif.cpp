// libFuzzer target for the animated-GIF splitter: any bytes, split as a file of that content would be.
// Built by scripts/fuzz-animgif.sh, not by the normal build.
#include "imaging/animgif.h"

#include <QCoreApplication>
#include <QImageReader>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The image plugins are found through the application object.
    static QCoreApplication app(*argc, *argv);
    // Every frame is decoded onto the whole logical screen, which the input sets up to 65535 x 65535;
    // a small limit keeps the run about the splitter rather than about the memory of huge screens.
    QImageReader::setAllocationLimit(4);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AnimGif gif;
    const bool gelukt = gif.laad(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A split either fails with a message or gives at least one frame, the first without offset.
    if (gelukt == gif.melding().isEmpty() &&
        (!gelukt || (!gif.frames().isEmpty() && gif.frames()[0].verschuiving.isNull())))
        return 0;
    __builtin_trap();
}
