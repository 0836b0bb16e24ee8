#pragma once
// Small building blocks of the wizard's two steps.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "setup/wizard_state.h"
#include "ui/widgets/form_rows.h"

namespace arvelo {

class Field;
class TrLabel;

// One change of the wizard's state, applied by the wizard's change routine.
using WizardEdit = std::function<void(WizardState&)>;
using ChangeRoutine = std::function<void(WizardEdit)>;

// A number field for a seed: any integer, checked as it is typed. Calls
// `accepted` with each integer typed; other text shows the reason under it.
class SeedField : public QWidget {
    Q_OBJECT
public:
    SeedField(std::string czechLabel, std::function<void(std::int64_t)> accepted, QWidget* parent = nullptr);
    // Shows the seed without calling `accepted`.
    void setSeed(std::int64_t seed);
    bool valid() const { return valid_; }
    Field* field() const { return field_; }

private:
    Field* field_;
    TrLabel* error_;
    bool valid_ = true;
};

inline constexpr const char* seedNotNumberMessage = "Číslo losování musí být celé číslo.";

}  // namespace arvelo
