#pragma once
// The address of the players' phones with its QR code, shown when the server
// starts: the organiser lets players scan it or reads it out. "Nový odkaz"
// replaces the link at once (the old one stops working); the dialog follows.

#include "ui/widgets/dialog.h"

class QLabel;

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

private:
    void showLink();

    PhoneService& service_;
    QrCodeView* code_;
    QLabel* address_;
    QLabel* others_;
    TrLabel* offline_;
};

}  // namespace arvelo
