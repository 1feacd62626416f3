#pragma once

#include <QPalette>
#include <QWidget>
#include <variant>

namespace zettori::ui {

// A horizontal rule one pixel high, in a fixed colour or in a colour of the system's palette.
class LineControl : public QWidget {
    Q_OBJECT

public:
    using Colour = std::variant<QColor, QPalette::ColorRole>;

    LineControl(const QString& name, Colour colour, QWidget* parent);

    // Stretches the line from (x1, y) to (x2, y), given in twips within its container.
    void placeTwips(int x1, int x2, int y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colour m_colour;
};

} // namespace zettori::ui
