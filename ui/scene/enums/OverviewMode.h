/*
 * Makes the mode values available by name through Qt's meta-object system, starting from None at
 * zero.
 */
#pragma once

#include <QObject>

// Modes of the overview screen.
class OverviewMode : public QObject
{
    Q_OBJECT

public:
    enum _Mode
    {
        None = 0,
        Edit = 1,
        EditOrganizeBanks = 2,
        EditSetMasterBank = 3,
        EditBanks = 4
    };
    Q_ENUM(_Mode)
};
