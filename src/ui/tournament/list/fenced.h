#pragma once
// A widget whose content lays itself out inside it. A change within the
// content (a new text, a page turned, a button shown) is laid out there and
// goes no further unless the content's size hints changed: a layout around
// the widget is asked again only then, so a change of one part does not lay
// out the whole window. Put the content's layout on content().

#include <QEvent>
#include <QSize>
#include <QSizePolicy>
#include <QWidget>

namespace arvelo {

template <class Base>
class Fenced : public Base {
public:
    using Base::Base;

    QWidget* content() const { return content_; }

    QSize sizeHint() const override { return content_->sizeHint() + around(); }
    QSize minimumSizeHint() const override { return content_->minimumSizeHint() + around(); }
    bool hasHeightForWidth() const override { return content_->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return content_->heightForWidth(width - around().width()) + around().height();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            // A wrapped text may need another line at the width it has now.
            const int height = content_->hasHeightForWidth() ? content_->heightForWidth(content_->width()) : -1;
            const QSize hint = heeded(content_->sizeHint());
            const QSize minimumHint = heeded(content_->minimumSizeHint());
            if (hint != hint_ || minimumHint != minimumHint_ || height != height_) {
                hint_ = hint;
                minimumHint_ = minimumHint;
                height_ = height;
                this->updateGeometry();
            }
        }
        return Base::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        content_->setGeometry(this->contentsRect());
        Base::resizeEvent(event);
    }

private:
    // The part of a size hint that the layout around heeds: none of a
    // direction whose size policy is Ignored.
    QSize heeded(QSize hint) const {
        if (this->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) hint.setWidth(0);
        if (this->sizePolicy().verticalPolicy() == QSizePolicy::Ignored) hint.setHeight(0);
        return hint;
    }
    // The frame and margins around the content.
    QSize around() const { return this->size() - this->contentsRect().size(); }

    QWidget* content_ = new QWidget(this);
    QSize hint_;
    QSize minimumHint_;
    int height_ = -1;
};

}  // namespace arvelo
