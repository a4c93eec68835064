#pragma once

#include <QPaintDevice>
#include <QSize>

#include <cmath>
#include <limits>

namespace zorvik {

// The resolution a sheet's template pixels stand for: the screen's.
inline constexpr int kScreenDpi = 96;

// A device of `size` template pixels at the screen's resolution, painted by an
// engine of its own: what the DXF and SVG exports paint a sheet on.
template <typename Engine>
class ScreenPaintDevice : public QPaintDevice {
public:
    explicit ScreenPaintDevice(QSize size) : m_size(size) {}
    ~ScreenPaintDevice() override = default;

    QPaintEngine* paintEngine() const override { return &m_engine; }
    Engine& engine() { return m_engine; }
    const Engine& engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return int(std::lround(m_size.width() * 25.4 / kScreenDpi));
        case PdmHeightMM: return int(std::lround(m_size.height() * 25.4 / kScreenDpi));
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kScreenDpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
    mutable Engine m_engine;
};

} // namespace zorvik
