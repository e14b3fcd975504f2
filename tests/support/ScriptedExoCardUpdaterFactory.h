/*
 * Replaces the real card updaters with ones that only write to a log, so a test can check the
 * order in which a slot creates and drives them. Each create call logs itself, builds an updater
 * around the slot's listener and returns it, keeping a shared pointer through which the test
 * reaches the same object. The updaters write into the factory's own log through a raw pointer, so
 * the factory must outlive any use of them.
 */
#pragma once

#include "exo/ExoCardType.h"
#include "exo/ExoMessage.h"
#include "exo/updaters/IExoCardFpgaUpdater.h"
#include "exo/updaters/IExoCardTivaUpdater.h"
#include "exo/updaters/IExoCardUpdaterFactory.h"
#include "exo/updaters/IExoCardUpdaterListener.h"
#include "tests/support/ExoBytes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Makes updaters that record what their slot asks of them ("tiva run", "fpga start",
// "fpga process <hex>", "fpga checkStatus") in one shared log. The creations are recorded
// as "createTivaUpdater <code> <requested>" and "createFpgaUpdater <code>". A test makes
// an updater call back into its slot through `listener`, or from inside `run` through
// `onRun`.
class ScriptedExoCardUpdaterFactory : public Quorvel::EXO::IExoCardUpdaterFactory
{
public:
    class TivaUpdater : public Quorvel::EXO::IExoCardTivaUpdater
    {
    public:
        TivaUpdater(std::vector<std::string>* log, Quorvel::EXO::IExoCardUpdaterListener* slot)
            : listener(slot)
            , m_log(log)
        {
        }
        void run() override
        {
            // Logged before the callback, so entries that onRun causes come after "tiva run".
            m_log->push_back("tiva run");
            if (onRun)
                onRun();
        }
        Quorvel::EXO::IExoCardUpdaterListener* listener;
        // Empty by default, and then run only logs. It belongs to one updater, so it has to be set
        // after createTivaUpdater has made that updater.
        std::function<void()> onRun;

    private:
        std::vector<std::string>* m_log;
    };

    class FpgaUpdater : public Quorvel::EXO::IExoCardFpgaUpdater
    {
    public:
        FpgaUpdater(std::vector<std::string>* log, Quorvel::EXO::IExoCardUpdaterListener* slot, bool starts)
            : listener(slot)
            , m_log(log)
            , m_starts(starts)
        {
        }
        void checkStatus() override { m_log->push_back("fpga checkStatus"); }
        bool start() override
        {
            m_log->push_back("fpga start");
            // The answer was fixed when the updater was created; changing fpgaStarts later affects
            // only updaters made after that.
            return m_starts;
        }
        void process(const Quorvel::EXO::ExoMessage& message) override
        {
            m_log->push_back("fpga process " + hex(message.serialize()));
        }
        Quorvel::EXO::IExoCardUpdaterListener* listener;

    private:
        std::vector<std::string>* m_log;
        bool m_starts;
    };

    std::vector<std::string> log;
    bool fpgaStarts = true;
    // Null until the first creation, and then the latest updater; an earlier one lives on only
    // while somebody else still holds it.
    std::shared_ptr<TivaUpdater> tiva;
    std::shared_ptr<FpgaUpdater> fpga;

    std::shared_ptr<Quorvel::EXO::IExoCardTivaUpdater> createTivaUpdater(
        std::shared_ptr<Quorvel::EXO::IExoConnection>, std::shared_ptr<Quorvel::EXO::ExoSlotLogger>,
        Quorvel::EXO::IExoCardUpdaterListener* listener, Quorvel::EXO::ExoCardType type, bool updateRequested) override
    {
        // The card type is written as its number: a type of value 3 with an update requested gives
        // "createTivaUpdater 3 true". The connection and the logger are ignored.
        log.push_back("createTivaUpdater " + std::to_string(static_cast<unsigned>(type)) + " "
                      + (updateRequested ? "true" : "false"));
        tiva = std::make_shared<TivaUpdater>(&log, listener);
        return tiva;
    }
    std::shared_ptr<Quorvel::EXO::IExoCardFpgaUpdater> createFpgaUpdater(
        std::shared_ptr<Quorvel::EXO::IExoConnection>, std::shared_ptr<Quorvel::EXO::ExoSlotLogger>,
        Quorvel::EXO::IExoCardUpdaterListener* listener, Quorvel::EXO::ExoCardType type) override
    {
        log.push_back("createFpgaUpdater " + std::to_string(static_cast<unsigned>(type)));
        // To script a failed start, fpgaStarts must be false before the slot gets here.
        fpga = std::make_shared<FpgaUpdater>(&log, listener, fpgaStarts);
        return fpga;
    }
};
