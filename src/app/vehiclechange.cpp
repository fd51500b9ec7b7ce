/*
 * Keeps two step lists, one ordered by position for a current vehicle and one for an empty vehicle
 * list, and each call to run runs one of them. A call is refused while a suspend count is above
 * zero or while a run is in progress.
 */
#include "vehiclechange.h"

#include "data/database.h"

void VehicleChangeHandling::addStep(int position, Step step)
{
    m_steps.emplace(position, std::move(step));
}

void VehicleChangeHandling::addEmptyStep(Step step)
{
    m_emptySteps.push_back(std::move(step));
}

bool VehicleChangeHandling::run(bool hasVehicle)
{
    // A step that changes the vehicle list itself must not start the handling again halfway.
    if (m_suspended > 0 || m_running)
        return false;
    m_running = true;
    // Counted before the steps run, so a run stopped by a database error still counts.
    ++m_runs;
    bool complete = true;
    try {
        if (!hasVehicle) {
            for (const Step &s : m_emptySteps)
                s();
        } else {
            for (const auto &[position, step] : m_steps)
                step();
        }
    } catch (const DbError &e) {
        complete = false;
        m_running = false;
        if (onError)
            onError(e.text());
        return false;
    }
    m_running = false;
    return complete;
}
