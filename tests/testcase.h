#pragma once
// The base of a test class whose every case starts from a fresh recorder and registry: the fixture is
// put in place before each case and taken away after it, even when a check fails half-way.

#include "testshell.h"

#include <QObject>
#include <optional>

namespace vs::test {

class TestCase : public QObject {
    Q_OBJECT

protected:
    RecordingShell &shell() { return m_fixture->shell; }
    // What a test class adds to every case's start, after the fixture is in place. A failed check here
    // skips the case, as it would in init().
    virtual void setUp() {}

private slots:
    // QTest finds these through the meta-object of the derived class, as it finds the test functions.
    void init() {
        m_fixture.emplace();
        setUp();
    }
    void cleanup() { m_fixture.reset(); }

private:
    std::optional<Fixture> m_fixture;
};

} // namespace vs::test
