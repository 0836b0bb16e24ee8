#pragma once
// The root of the user interface and its one main window: the navigation
// stack, the database worker, the look and the toolkit's own texts.

#include <QTranslator>
#include <QWidget>
#include <memory>

#include "storage/app_database.h"
#include "ui/nav/app_context.h"

namespace arvelo {

class DatabaseWorker;
class Navigator;
class Page;

class ArveloApp : public QWidget {
    Q_OBJECT
public:
    enum class FirstScreen { splash, home };

    explicit ArveloApp(AppDatabase database, FirstScreen first = FirstScreen::splash, QWidget* parent = nullptr);
    ~ArveloApp() override;

    Navigator& navigator() const { return *navigator_; }
    DatabaseWorker& database() const { return *database_; }
    AppContext& context() { return context_; }

private:
    void applyLocale();

    std::unique_ptr<DatabaseWorker> database_;
    Navigator* navigator_;
    AppContext context_;
    QTranslator toolkitTexts_;
};

}  // namespace arvelo
