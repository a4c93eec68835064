#pragma once

class QPainter;

namespace zorvik {

// The parts of a sheet a CAD drawing keeps on layers of their own.
enum class SheetLayer { Frame, Drawing, Dimensions, Values };

// A paint engine that sorts what it is given into layers listens for these;
// every other device, a bitmap's or a printer's, never hears of them, so the
// hints change nothing that is painted.
class SheetLayerListener {
public:
    virtual ~SheetLayerListener() = default;
    virtual SheetLayer sheetLayer() const = 0;
    virtual void setSheetLayer(SheetLayer layer) = 0;
};

// What the painter paints while this lives belongs to `layer`; the layer before
// it comes back afterwards.
class SheetLayerScope {
public:
    SheetLayerScope(QPainter& painter, SheetLayer layer);
    ~SheetLayerScope();
    SheetLayerScope(const SheetLayerScope&) = delete;
    SheetLayerScope& operator=(const SheetLayerScope&) = delete;

private:
    SheetLayerListener* m_listener;
    SheetLayer m_previous{};
};

} // namespace zorvik
