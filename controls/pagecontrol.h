#pragma once

#include <QList>
#include <QWidget>

class QTabBar;

namespace controls {

// Pages under one row of tabs. Unlike QTabWidget, the pages are children of
// the control itself and fill a fixed page rectangle inside its frame, so
// that their positions do not depend on the style.
class PageControl : public QWidget
{
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);

    // The new page becomes a child of the control.
    void addPage(QWidget *page, const QString &caption);
    QWidget *page(int index) const { return m_pages.value(index); }
    int count() const { return int(m_pages.size()); }

    int currentIndex() const;
    void setCurrentIndex(int index);
    QTabBar *tabBar() const { return m_tabs; }

    // Where the pages stand: inside the frame, below the tabs.
    QRect pageRect() const;

    static constexpr int tabRowHeight = 24;
    static constexpr int frameWidth = 4;

protected:
    // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up
    // to the previous one, from anywhere on the pages.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCurrentPage();

    QTabBar *m_tabs;
    QList<QWidget *> m_pages;
};

} // namespace controls
