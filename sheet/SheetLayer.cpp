/*
 * Switches the layer of a paint engine that is also a SheetLayerListener and restores the earlier
 * one on destruction; with other engines nothing happens.
 */
#include "SheetLayer.h"

#include <QPaintEngine>
#include <QPainter>

namespace zorvik {

SheetLayerScope::SheetLayerScope(QPainter& painter, SheetLayer layer)
    : m_listener(dynamic_cast<SheetLayerListener*>(painter.paintEngine()))
{
    if (m_listener != nullptr) {
        m_previous = m_listener->sheetLayer();
        m_listener->setSheetLayer(layer);
    }
}

SheetLayerScope::~SheetLayerScope()
{
    if (m_listener != nullptr)
        m_listener->setSheetLayer(m_previous);
}

} // namespace zorvik
