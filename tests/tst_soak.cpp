// Opening and closing every screen many times holds memory steady: nothing a screen builds outlives
// its unloading, and caches stop growing once each look has been drawn once.
#include "screentest.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

using namespace vs;

namespace {} // namespace

class tst_soak : public QObject {
    Q_OBJECT

private slots:
    void everyScreenOpenedAndClosedAThousandTimes() {
        test::Fixture fixture;
#ifdef VARNOK_SANITIZE
        // Freed memory waits in the checker's quarantine, so resident memory says nothing here; the
        // rounds still look for memory errors.
        const int rounds = qEnvironmentVariableIntValue("VARNOK_SOAK_ROUNDS") ?: 200;
        const bool measure = false;
#else
        const int rounds = qEnvironmentVariableIntValue("VARNOK_SOAK_ROUNDS") ?: 1000;
        const bool measure = true;
#endif
        const char *const names[] = {"Overview",   "Storyline",   "Requirements",      "worldsandterrians",
                                     "terrianpre", "Housesmajor", "housessub",         "Buildingandunits",
                                     "contact",    "anything",    "Thingswewanttosee", "links"};
        qint64 after50 = 0;
        for (int round = 1; round <= rounds; ++round) {
            for (const char *name : names) {
                Screen &s = screens().screenNamed(name);
                screens().show(s, ShowMode::Modeless);
                s.window()->grab(); // drawn as the user would see it, through the style's caches
                screens().unload(s);
            }
            // As the event loop would between two clicks: posted events delivered, unloaded windows deleted.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (round == 50)
                after50 = test::residentBytes();
            if (round % 100 == 0)
                std::printf("round %d: resident %.1f MiB\n", round, test::residentBytes() / 1048576.0);
        }
        const qint64 growth = test::residentBytes() - after50;
        std::printf("growth after round 50: %.2f MiB\n", growth / 1048576.0);
        QVERIFY2(after50 > 0, "no reading of resident memory");
        if (measure)
            QVERIFY2(growth < 1024 * 1024, qPrintable(QStringLiteral("grew by %1 bytes").arg(growth)));
    }
};

QTEST_MAIN(tst_soak)
#include "tst_soak.moc"
