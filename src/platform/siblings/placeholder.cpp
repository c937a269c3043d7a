namespace siblings { void placeholder() {} }
