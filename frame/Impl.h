// Impl: what an application gives the frame loop. App::run calls init once,
// then draw and update every frame, and button for every press and release
// (ask Controls::isDown to tell them apart).
#pragma once

class Screen;
class Controls;

class Impl {
public:
	virtual void init(Screen& screen) = 0;
	virtual void draw(Screen& screen) = 0;
	virtual void update(Controls& controls) = 0;
	virtual void button(Controls& controls, int button) = 0;

protected:
	~Impl() = default;
};
