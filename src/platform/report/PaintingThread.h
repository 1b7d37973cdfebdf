#pragma once
// Paints pages on a thread of its own while the renderer lays out the next ones. At most a few
// pages wait between the two, so memory stays flat however long the report is. The device and
// the painter are used only by that thread until finish() returns; the painter is ended there.
// Texts are laid out on the renderer's thread as pages arrive, so the painting thread, the
// slower of the two, only draws their glyphs.

#include "LineShaper.h"
#include "ReportRenderer.h"

#include <QMutex>
#include <QWaitCondition>
#include <deque>
#include <exception>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QThread;

class PaintingThread : public PageSink
{
public:
    PaintingThread(const ReportDocument &context, QPagedPaintDevice &device, QPainter &painter,
                   double unitsPerMm);
    // Stops without painting what still waits (the run failed when finish() was not reached).
    ~PaintingThread() override;
    PaintingThread(const PaintingThread &) = delete;
    PaintingThread &operator=(const PaintingThread &) = delete;

    void addPage(RenderedPage &&page) override;
    // Waits until every page is painted; rethrows what the painting threw.
    void finish();

private:
    void run();
    void paintPages();
    void stop(bool paintRest);

    struct Waiting
    {
        RenderedPage page;
        ReportPainter::LaidOutLines lines;
    };

    const ReportDocument &m_context;
    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    double m_unitsPerMm;

    QMutex m_mutex;
    QWaitCondition m_changed;
    ReportPainter::LineShaper m_shaper; // the renderer's thread
    std::deque<Waiting> m_waiting;
    bool m_closed = false;
    bool m_cancelled = false;
    std::exception_ptr m_error;
    std::unique_ptr<QThread> m_thread;
};
