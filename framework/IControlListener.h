#pragma once

class CControlEvent;

// Receives the events of the control models it is registered with. Models are listeners too
// (radio buttons hear their members), and the control window logs what it hears. The event
// lives on the raising handler's stack: a listener must not keep the pointer.
class IControlListener
{
public:
    virtual void OnControlEvent(CControlEvent* pEvent) = 0;
};
