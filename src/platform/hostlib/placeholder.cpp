namespace hostlib { void placeholder() {} }
