#pragma once
// The key figures at the top of the tournament screen: small boxes with a
// grey caption above a bold value, the optional ones shown only when they
// apply. The boxes are made once and filled after every change; a new count
// is laid out within the figures and moves nothing below them.

#include <QWidget>
#include <vector>

#include "model/records.h"
#include "ui/tournament/list/fenced.h"

class QGridLayout;
class QLabel;

namespace arvelo {

class KeyFigures : public Fenced<QWidget> {
    Q_OBJECT
public:
    explicit KeyFigures(QWidget* parent = nullptr);

    void show(const Tournament& tournament);
    // The value shown under a caption (Czech), or an empty text when the box is hidden.
    QString value(const char* czechCaption) const;

private:
    struct Figure {
        const char* caption;
        QWidget* box;
        QLabel* value;
        bool shown;
    };
    void place();

    QGridLayout* grid_;
    std::vector<Figure> figures_;
    bool placed_ = false;
};

}  // namespace arvelo
