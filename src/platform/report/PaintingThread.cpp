#include "PaintingThread.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QThread>

namespace {
// Enough to keep both sides busy; a page of a dense list holds a few hundred items.
constexpr size_t kMaxWaiting = 4;
} // namespace

PaintingThread::PaintingThread(const ReportDocument &context, QPagedPaintDevice &device,
                               QPainter &painter, double unitsPerMm)
    : m_context(context), m_device(device), m_painter(painter), m_unitsPerMm(unitsPerMm),
      m_shaper(device.logicalDpiX(), device.logicalDpiY(), painter.layoutDirection())
{
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start();
}

PaintingThread::~PaintingThread()
{
    stop(false);
}

void PaintingThread::addPage(RenderedPage &&page)
{
    Waiting waiting;
    waiting.lines.reserve(page.items.size());
    for (const RenderedItem &item : page.items)
        waiting.lines.push_back(m_shaper.line(*item.object, item.text));
    waiting.page = std::move(page);
    QMutexLocker lock(&m_mutex);
    while (m_waiting.size() >= kMaxWaiting && !m_error)
        m_changed.wait(&m_mutex);
    if (m_error)
        return; // finish() reports it
    m_waiting.push_back(std::move(waiting));
    m_changed.wakeAll();
}

void PaintingThread::finish()
{
    stop(true);
    if (m_error)
        std::rethrow_exception(m_error);
}

void PaintingThread::stop(bool paintRest)
{
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_closed = true;
        m_cancelled = !paintRest;
        m_changed.wakeAll();
    }
    m_thread->wait();
    m_thread.reset();
}

void PaintingThread::run()
{
    paintPages();
    // Fonts that this thread loaded live as long as it does, and the PDF engine embeds them
    // when the painter ends; so it ends here, also when the run was cut short.
    m_painter.end();
}

void PaintingThread::paintPages()
{
    bool first = true;
    for (;;) {
        Waiting page;
        {
            QMutexLocker lock(&m_mutex);
            while (m_waiting.empty() && !m_closed)
                m_changed.wait(&m_mutex);
            if (m_cancelled || m_waiting.empty())
                return;
            page = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_changed.wakeAll();
        }
        try {
            if (!first)
                m_device.newPage();
            first = false;
            m_context.paintPage(page.page, m_painter, m_unitsPerMm, &page.lines);
        } catch (...) {
            QMutexLocker lock(&m_mutex);
            m_error = std::current_exception();
            m_changed.wakeAll();
            return;
        }
    }
}
