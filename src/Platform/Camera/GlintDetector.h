#pragma once

#include "CpuFeatures.h"

#include <QImage>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <vector>

namespace lumivex {

// Finds the glint of a lens in the torch's light and the glow of infrared diodes in the
// black-and-white picture: small bright spots that stand out from their surroundings and
// that persist, or blink, over the last frames. A spot seen in a single frame (noise, a
// passing reflection) is never marked.
//
// The picture is first reduced to the brightest pixel of each 4x4 cell. A cell is part of a
// spot when it is bright and every cell of the square ring three cells around it (12 to 16
// pixels away) is much darker: lamps, windows and white walls never count, only what is at
// most about 20 pixels across. Every step works on whole rows of bytes, which the compiler
// turns into vector code, so a 1280x720 picture costs a fraction of a millisecond.
//
// One detector follows one stream of pictures, from one thread.
class GlintDetector {
  public:
    using Path = KernelPath;

    struct Glint {
        QPointF centre; // in picture pixels
        double radius;  // of the ring that marks it, in picture pixels
    };

    static constexpr int cellSize = 4;           // pixels
    static constexpr int ringDistance = 3;       // cells between a spot's cell and its ring
    static constexpr int brightFloor = 176;      // grey a spot reaches at least
    static constexpr int contrast = 64;          // grey a spot stands above the brightest ring cell
    static constexpr int window = 24;            // frames a spot is remembered for
    static constexpr int framesToMark = 3;       // frames of the window it was seen in
    static constexpr int maxSpots = 32;          // per picture; a busier picture keeps the first
    static constexpr int maxTracks = 64;         // spots followed over frames
    static constexpr double followDistance = 16; // pixels a spot may move from frame to frame

    explicit GlintDetector(Path path = Path::best);

    // Looks at the next picture (8-bit grey) and returns the glints to mark on it. A picture
    // of another size starts afresh; one too small to hold a ring gives nothing.
    const std::vector<Glint>& process(const QImage& grey);
    // Forgets every earlier picture.
    void reset();

    const std::vector<Glint>& glints() const { return glints_; }
    // The spots of the last picture on its own, before persistence counts.
    const std::vector<Glint>& spotsInLastPicture() const { return spots_; }

    struct Kernels;

  private:
    struct Track {
        QPointF centre;
        double radius;
        std::uint32_t seen; // bit 0: the last picture, bit 1: the one before, ...
    };

    void resize(QSize size);
    void findSpots(const QImage& grey);
    void addSpot(const QImage& grey, int x0, int y0, int x1, int y1, int peak);
    void follow();

    const Kernels* kernels_;
    QSize size_;
    int columns_ = 0, rows_ = 0;
    qsizetype gridStride_ = 0;
    std::vector<std::uint8_t> cells_;      // brightest pixel of each cell
    std::vector<std::uint8_t> across_;     // brightest of the 7 cells across, per cell
    std::vector<std::uint8_t> down_;       // brightest of the 7 cells down, per cell
    std::vector<std::uint8_t> candidates_; // a spot cell's brightness, else 0
    std::vector<std::uint8_t> rowScratch_;

    struct Box {
        int x0, y0, x1, y1, peak;
    };
    std::vector<Box> boxes_;
    std::vector<Glint> spots_;
    std::vector<Track> tracks_;
    std::vector<Glint> glints_;
};

} // namespace lumivex
