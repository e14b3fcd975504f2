/*
 * Checks the store that collects receiver facades and the list models that show facades to a view.
 * A model source maps rows and roles to a socket's values, and the models built from facade lists
 * hide the disabled ones. Enabling or disabling a socket therefore shifts the rows, which the
 * tests follow by looking up items and indexes in both directions.
 */
#include "tests/ui/io/SocketFacadeFixture.h"

#include "ui/io/ReceiverSocketModel.h"
#include "ui/io/ReceiverSocketModelSource.h"
#include "ui/io/SenderSocketModel.h"
#include "ui/io/SenderSocketModelSource.h"

#include "tests/support/ui/ModelChecker.h"
#include <QSignalSpy>

using UserInterface::ReceiverSocket;
using UserInterface::SenderSocket;

namespace {

class SocketModelTest : public SocketFacadeFixture
{
protected:
    // Makes facades for receivers numbered from 1, so list[2] is receiver 3. The cores are stored
    // in the fixture because the returned facades do not keep them alive.
    QList<ReceiverSocket*> receivers(int count)
    {
        QList<ReceiverSocket*> made;
        for (int i = 0; i < count; ++i) {
            m_receivers.push_back(coreReceiver(static_cast<unsigned short>(i + 1)));
            made << receiverFacade(m_receivers.back());
        }
        return made;
    }

    // Destroyed before the base fixture's members, so the cores are released while the state they
    // point to still exists.
    std::vector<std::shared_ptr<KestruneCore::ReceiverSocket>> m_receivers;
};

TEST_F(SocketModelTest, StoreKeepsEachReceiverOnce)
{
    auto core = coreReceiver(1);
    ReceiverSocket* receiver = receiverFacade(core);
    // A separate store is used because the factory has already registered the receiver in the
    // fixture's own one.
    UserInterface::SocketStore other;
    QSignalSpy registered(&other, &UserInterface::SocketStore::socketRegistered);
    other.registerSocket(receiver);
    other.registerSocket(receiver);
    other.registerSocket(nullptr);
    EXPECT_EQ(registered.count(), 1);
    EXPECT_EQ(other.sockets(), QList<ReceiverSocket*>({receiver}));

    SenderSocket* unrouted = senderFacade(coreSender(2));
    // The receiver in this store has no source, and neither argument has a living core. Both
    // lookups would return it if two empty handles counted as a match.
    EXPECT_TRUE(other.getRoutedSocketsFor(nullptr).isEmpty());
    EXPECT_TRUE(other.getRoutedSocketsFor(unrouted).isEmpty());
}

TEST_F(SocketModelTest, SourceRolesGiveTheSocketAndItsValues)
{
    auto core = coreSender(17);
    core->meter().lock()->setValueAndPeak(180, 190);
    SenderSocket* sender = senderFacade(core);
    UserInterface::SenderSocketModelSource source({sender}, &owner);
    ModelChecker checker(&source);

    const QHash<int, QByteArray> roles = source.roleNames();
    // The role numbers are written out because they are part of what is tested. Qt::UserRole is
    // 256, so the roles run from 257 to 260, and 261 below is the first unknown one.
    EXPECT_EQ(roles.value(257), "socket");
    EXPECT_EQ(roles.value(258), "name");
    EXPECT_EQ(roles.value(259), "socketNumber");
    EXPECT_EQ(roles.value(260), "socketMeter");

    const QModelIndex row = source.index(0, 0);
    EXPECT_EQ(source.data(row, 257).value<SenderSocket*>(), sender);
    EXPECT_EQ(source.data(row, 258).toString(), QStringLiteral("Mic"));
    const QVariant number = source.data(row, 259);
    // The variant must hold a plain int, so the type is checked as well as the value.
    EXPECT_EQ(number.userType(), QMetaType::Int);
    EXPECT_EQ(number.toInt(), 17);
    EXPECT_EQ(source.data(row, 260).value<UserInterface::IMeter*>(), sender->meter());
    EXPECT_FALSE(source.data(row, 261).isValid());
    EXPECT_FALSE(source.data(row, Qt::DisplayRole).isValid());
    EXPECT_FALSE(source.data(QModelIndex(), 257).isValid());
    EXPECT_EQ(source.itemAt(0), sender);
    EXPECT_EQ(source.itemAt(1), nullptr);
    EXPECT_EQ(source.indexOf(sender), 0);
    EXPECT_EQ(source.indexOf(nullptr), -1);
}

TEST_F(SocketModelTest, DisabledReceiversAreHiddenUntilEnabledAgain)
{
    const QList<ReceiverSocket*> list = receivers(8);
    UserInterface::ReceiverSocketModel model(list, &owner);
    ModelChecker checker(&model);
    list[2]->setEnabled(false);

    EXPECT_EQ(model.rowCount(), 7);
    // With list[2] hidden the later receivers move up one row: list[3] is now at row 2, the last
    // row is 6, and row 7 no longer exists.
    EXPECT_EQ(model.itemAt(2), list[3]);
    EXPECT_EQ(model.indexOf(list[3]), 2);
    EXPECT_EQ(model.indexOf(list[2]), -1);
    EXPECT_EQ(model.indexOf(nullptr), -1);
    EXPECT_EQ(model.itemAt(-1), nullptr);
    EXPECT_EQ(model.itemAt(7), nullptr);
    EXPECT_EQ(model.data(model.index(2, 0), 257).value<ReceiverSocket*>(), list[3]);

    list[2]->setEnabled(true);
    // The receiver returns to its old place at row 2 and is not added at the end.
    EXPECT_EQ(model.rowCount(), 8);
    EXPECT_EQ(model.itemAt(2), list[2]);
    EXPECT_EQ(model.indexOf(list[2]), 2);
}

TEST_F(SocketModelTest, SenderModelFindsOnlyItsOwnKind)
{
    auto coreA = coreSender(1);
    auto coreB = coreSender(2);
    SenderSocket* a = senderFacade(coreA);
    SenderSocket* b = senderFacade(coreB);
    UserInterface::SenderSocketModel model({a, b}, &owner);
    ModelChecker checker(&model);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.indexOf(b), 1);
    // A receiver facade can be passed in as well, and the sender model must answer -1 for it.
    EXPECT_EQ(model.indexOf(receivers(1).first()), -1);

    // Disabled on the core this time, so the change has to travel through the facade's signal
    // before the model drops the row.
    coreA->setEnabled(false);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.itemAt(0), b);
    EXPECT_EQ(model.indexOf(a), -1);
}

} // namespace
