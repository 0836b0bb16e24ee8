#pragma once
// A round list: expandable sections of match rows. It is as tall as its
// content (the screen's column scrolls, not the list) and remembers which
// sections the organiser opened or closed across every change of the model.

#include <QHash>
#include <QTreeView>
#include <string>

namespace arvelo {

class MatchTreeModel;

class MatchTreeView : public QTreeView {
    Q_OBJECT
public:
    // `czechName` names the list for screen readers.
    MatchTreeView(MatchTreeModel* model, std::string czechName, QWidget* parent = nullptr);

    MatchTreeModel* matchModel() const { return model_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void applyExpansion(int firstSection, int lastSection);
    void remember(const QModelIndex& index, bool expanded);
    void fitHeight();

    MatchTreeModel* model_;
    QHash<QString, bool> expanded_;  // by section key
};

}  // namespace arvelo
