#pragma once
// The vehicle-change handling: the ordered steps that reload everything shown for the selected
// vehicle. Each window plugs its own step in at its place in the order; the handling can be
// suspended while a screen writes a column of the current vehicle.

#include <QString>
#include <functional>
#include <map>

class VehicleChangeHandling
{
public:
    using Step = std::function<void()>;

    // Adds a step to run, in order of `position`, when a vehicle is current; several steps may
    // share a position and then run in the order they were added.
    void addStep(int position, Step step);
    // Adds a step to run when the vehicle list is empty.
    void addEmptyStep(Step step);

    void suspend() { ++m_suspended; }
    void resume()
    {
        if (m_suspended > 0)
            --m_suspended;
    }
    bool isSuspended() const { return m_suspended > 0; }

    // Suspends the handling for the lifetime of the object.
    class Suspension
    {
    public:
        explicit Suspension(VehicleChangeHandling &h) : m_h(h) { m_h.suspend(); }
        ~Suspension() { m_h.resume(); }

    private:
        VehicleChangeHandling &m_h;
    };

    // Runs the steps unless suspended. A database error stops the run; `onError` gets its text.
    // Returns false when it did not run all steps.
    bool run(bool hasVehicle);
    std::function<void(const QString &)> onError;

    int runCount() const { return m_runs; }

private:
    std::multimap<int, Step> m_steps;
    std::vector<Step> m_emptySteps;
    int m_suspended = 0;
    int m_runs = 0;
    bool m_running = false;
};
