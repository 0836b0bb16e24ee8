#pragma once
// The address of the players' phones with its QR code, shown when the server
// starts: the organiser lets players scan it or reads it out. "Nový odkaz"
// replaces the link at once (the old one stops working); the dialog follows,
// as it follows the machine's addresses while it is open (a new lease, a
// hotspot switched on).

#include "ui/widgets/dialog.h"

class QLabel;
class QTimer;

namespace arvelo {

class PhoneService;
class QrCodeView;
class TrLabel;

class PhoneLinkDialog : public Dialog {
    Q_OBJECT
public:
    PhoneLinkDialog(PhoneService& service, QWidget* parent);

    QrCodeView* code() const { return code_; }
    QLabel* address() const { return address_; }
    QLabel* otherAddresses() const { return others_; }
    // Asks for the machine's addresses while the dialog is open.
    QTimer* addressCheck() const { return addressCheck_; }

private:
    void showLink();

    PhoneService& service_;
    QrCodeView* code_;
    QLabel* address_;
    QLabel* others_;
    TrLabel* offline_;
    QTimer* addressCheck_;
};

}  // namespace arvelo
