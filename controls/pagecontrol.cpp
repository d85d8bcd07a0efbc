/*
 * Shows one of several child widgets at a time, chosen by a tab bar. The tab bar holds the current
 * index; a change made by click, key or setCurrentIndex() comes back through its currentChanged
 * signal to showCurrentPage(). Tab and page are matched by position alone, so the two lists must
 * grow together, as they do in addPage().
 */
#include "controls/pagecontrol.h"

#include "controls/bevel.h"
#include "controls/colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTabBar>

namespace controls {

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabBar(this))
{
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_tabs);
    connect(m_tabs, &QTabBar::currentChanged, this, &PageControl::showCurrentPage);
}

void PageControl::addPage(QWidget *page, const QString &caption)
{
    page->setParent(this);
    page->setGeometry(pageRect());
    m_pages.append(page);
    m_tabs->addTab(caption);
    // Tabs after the first don't become current when added, so no signal comes to hide their
    // pages; this call does it.
    showCurrentPage();
}

int PageControl::currentIndex() const
{
    return m_tabs->currentIndex();
}

void PageControl::setCurrentIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

QRect PageControl::pageRect() const
{
    // A control of 200 by 100 gives a page rectangle at (4, 24), 192 wide and 72 high.
    return QRect(frameWidth, tabRowHeight, width() - 2 * frameWidth,
                 height() - tabRowHeight - frameWidth);
}

void PageControl::showCurrentPage()
{
    const int current = currentIndex();
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == current);
}

void PageControl::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Tab:
            step = event->modifiers() & Qt::ShiftModifier ? -1 : 1;
            break;
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
            step = -1;
            break;
        case Qt::Key_PageDown:
            step = 1;
            break;
        default:
            break;
        }
    }
    // With fewer than two pages there is nowhere to go, and the key is left to the parent.
    if (step == 0 || count() < 2) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Adding count() keeps the remainder from going negative: with 3 pages, one step back from
    // page 0 is (0 - 1 + 3) % 3 = 2.
    setCurrentIndex((currentIndex() + step + count()) % count());
    m_tabs->setFocus(Qt::TabFocusReason);
}

void PageControl::resizeEvent(QResizeEvent *)
{
    // Tabs lower than the row stand at its bottom, against the frame: a height of 20 puts them at
    // y = 4.
    const int tabHeight = qMin(m_tabs->sizeHint().height(), tabRowHeight);
    m_tabs->setGeometry(2, tabRowHeight - tabHeight, width() - 4, tabHeight);
    for (QWidget *page : std::as_const(m_pages))
        page->setGeometry(pageRect());
}

void PageControl::paintEvent(QPaintEvent *)
{
    // The old platform's raised frame around the pages, on the face colour.
    QPainter painter(this);
    // The frame starts 2 px up inside the tab row, so the tabs, a child painted after its parent,
    // overlap its top edge.
    const QRect frame(0, tabRowHeight - 2, width(), height() - tabRowHeight + 2);
    painter.fillRect(frame, clBtnFace());
    drawRaisedEdge(painter, frame);
}

} // namespace controls
