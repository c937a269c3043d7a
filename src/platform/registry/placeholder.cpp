namespace registry { void placeholder() {} }
