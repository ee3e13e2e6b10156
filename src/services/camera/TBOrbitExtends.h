#pragma once
// The orbit touch camera: turns around a pivot (the target node) at a distance; the pinch changes
// the distance and the pan moves the pivot.

#include "TBGisRoaming.h"

#include "engine/Node.h"
#include "engine/Object.h"

class TBOrbitExtends : public TBGisRoaming {
public:
    engine::Handle<engine::Node> target;
    float originalDistance = 16.0f;
    float minDistance = 1.0f;
    float maxDistance = 30.0f;
    float distance = 10.0f;
    float idealDistance = 0.0f;

    float Distance() const { return distance; }
    float IdealDistance() const { return idealDistance; }
    void IdealDistance(float value);

    glm::vec3 IdealPosition() const override { return idealPosition; }
    void IdealPosition(const glm::vec3& value) override;
    glm::vec3 GetFocusPosition() const override;
    void Apply() override;
    void ResetPanning();

protected:
    engine::Routine MoveCameraToPositionInternal(
        glm::vec3 targetPos, float targetDistance, float zoomDistance, Action action) override;
    engine::Routine MoveCameraToPositionInternal(
        glm::vec3 targetPos, glm::vec3 rotation, float targetDistance, float time, Action action) override;
    void StartStep() override;
    void OnPinch(engine::PinchGesture& gesture) override;
    void Rotate(engine::DragGesture& gesture) override;
    void UpdateSensitivityRatio(float value) override;
};
