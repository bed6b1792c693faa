/*
 * Runs the virtual cameras and then the brains once a frame, and ranks the cameras for the brains.
 * Cameras and brains add and remove themselves as they are enabled and disabled. The order of the
 * two passes matters: a brain copies the state its camera has just computed.
 */
#include "ember/camera/CameraSystem.h"

#include "ember/camera/CameraBrain.h"
#include "ember/camera/VirtualCamera.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"

#include <algorithm>

namespace ember {

CameraSystem::CameraSystem() { World::Current().AddSystem(FrameSystemId::Cameras, *this); }

CameraSystem::~CameraSystem() {
    // The world may already be gone when the service is destroyed.
    if (World* world = World::CurrentOrNull()) world->RemoveSystem(*this);
}

uint64_t CameraSystem::Add(VirtualCamera& camera) {
    // Removing first keeps one entry per camera. Numbers start at 1 and only grow, so the camera
    // added last has the highest.
    Remove(camera);
    cameras_.emplace_back(camera);
    return nextActivation_++;
}

void CameraSystem::Remove(VirtualCamera& camera) {
    // Also sweeps out references whose object no longer exists.
    std::erase_if(cameras_, [&](const Ref<VirtualCamera>& ref) { return ref.Get() == &camera || ref == nullptr; });
}

void CameraSystem::AddBrain(CameraBrain& brain) {
    RemoveBrain(brain);
    brains_.emplace_back(brain);
}

void CameraSystem::RemoveBrain(CameraBrain& brain) {
    std::erase_if(brains_, [&](const Ref<CameraBrain>& ref) { return ref.Get() == &brain || ref == nullptr; });
}

VirtualCamera* CameraSystem::Highest() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        VirtualCamera* camera = ref.Get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        // Of priorities 10, 10 and 5 with activation orders 1, 3 and 4, the second wins: the order
        // counts just between equal priorities.
        if (!best || camera->priority() > best->priority() ||
            (camera->priority() == best->priority() && camera->activationOrder() > best->activationOrder()))
            best = camera;
    }
    return best;
}

void CameraSystem::Run(FramePhase) {
    const float deltaTime = Time::deltaTime();
    // A call-back may enable or disable cameras; iterate over copies that keep their storage.
    cameraScratch_ = cameras_;
    // Each reference is looked up and tested at its own turn, as an earlier call-back may have
    // disabled or destroyed the camera.
    for (const Ref<VirtualCamera>& ref : cameraScratch_)
        if (VirtualCamera* camera = ref.Get(); camera && camera->isActiveAndEnabled())
            World::Current().Guard(*camera, "UpdateCameraState", [&] { camera->UpdateCameraState(deltaTime); });
    // Copied after the cameras have run, so a brain they enabled or disabled is already taken into
    // account.
    brainScratch_ = brains_;
    for (const Ref<CameraBrain>& ref : brainScratch_)
        if (CameraBrain* brain = ref.Get(); brain && brain->isActiveAndEnabled())
            World::Current().Guard(*brain, "ManualUpdate", [&] { brain->ManualUpdate(deltaTime); });
}

} // namespace ember
