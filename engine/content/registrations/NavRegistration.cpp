/*
 * Registers the navigation agent and the locomotion components with the ComponentRegistry. The
 * agent's and the player's settings bind straight to public members, so a value from content is
 * stored with no setter or validator in between here.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/locomotion/AILocomotion.h"
#include "engine/locomotion/EventRelay.h"
#include "engine/locomotion/PlayerLocomotion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Joystick.h"

namespace engine {

// The string given to each field is its name in content, so renaming a C++ member is harmless to
// content files as long as the string stays the same.
void RegisterNavComponents() {
    ComponentRegistry::Declare<NavMeshAgent>("NavMeshAgent")
        .Float("speed", &NavMeshAgent::speed)
        .Float("angularSpeed", &NavMeshAgent::angularSpeed)
        .Float("acceleration", &NavMeshAgent::acceleration)
        .Float("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Bool("autoBraking", &NavMeshAgent::autoBraking)
        .Bool("updateRotation", &NavMeshAgent::updateRotation)
        .Bool("isStopped", &NavMeshAgent::isStopped)
        .Float("baseOffset", &NavMeshAgent::baseOffset);
    // Its arrival event is connected by the components that use it.
    ComponentRegistry::Declare<AILocomotion>("AILocomotion");
    // Declared without fields: the type is known by name to the registry, but has no settings here
    // for a designer to fill in.
    ComponentRegistry::Declare<EventRelay>("EventRelay");
    // cameraObject refers to a whole object, while joystick refers to a component.
    ComponentRegistry::Declare<PlayerLocomotion>("PlayerLocomotion")
        .Object("cameraObject", &PlayerLocomotion::cameraObject)
        .Ref("joystick", &PlayerLocomotion::joystick)
        .Field("inputAxis", &PlayerLocomotion::inputAxis)
        .Float("moveSpeed", &PlayerLocomotion::moveSpeed)
        .Float("turnSpeed", &PlayerLocomotion::turnSpeed)
        .Float("baseOffset", &PlayerLocomotion::baseOffset);
}

}  // namespace engine
