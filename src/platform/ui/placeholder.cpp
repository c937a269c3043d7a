namespace ui { void placeholder() {} }
